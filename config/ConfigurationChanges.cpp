/*
 * Turns the configuration grid's changed rows into update statements, one per row. Each statement
 * is checked, then run through the caller's execute hook and reported through the sent hook. The
 * first value that is not a whole number, or the first statement the server refuses, ends the walk
 * with an error. The returned outcome always carries the last statement built, whether or not it
 * was sent.
 */
#include "config/ConfigurationChanges.h"

#include "config/ConfigurationGrid.h"
#include "platform/toolkit/StringGrid.h"
#include "platform/toolkit/TextRules.h"

#include <exception>

namespace config {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString notWholeNumberMessage(const QString& name, const QString& value) {
    return QStringLiteral("\"%1\" was not set: its value must be a whole number, not \"%2\".")
        .arg(toolkit::trimText(name), value);
}

} // namespace

QString updateStatement(const QString& procedureName, const QString& name, const QString& value) {
    QString literal = toolkit::trimText(name);
    // Doubling the quote keeps it inside the literal: a name a"b becomes "a""b".
    literal.replace(u'"', QStringLiteral("\"\""));
    return procedureName + QStringLiteral(" @configname = \"") + literal +
           QStringLiteral("\", @configvalue = ") + value;
}

// Examples: " -42 " and "+7" pass. "+", "" and "4 2" fail: the first two have no digits, and in
// the last a digit follows the trailing blanks. Only the space and the tab count as blanks.
bool isWholeNumber(const QString& value) {
    qsizetype i = 0;
    const qsizetype end = value.size();
    while (i < end && isBlank(value[i]))
        ++i;
    // At most one sign is accepted, so "--5" fails at the digit check.
    if (i < end && (value[i] == u'+' || value[i] == u'-'))
        ++i;
    const qsizetype digits = i;
    while (i < end && isAsciiDigit(value[i]))
        ++i;
    if (i == digits)
        return false;
    while (i < end && isBlank(value[i]))
        ++i;
    return i == end;
}

ConfigurationUpdateOutcome sendConfigurationChanges(const toolkit::StringGrid& grid,
                                                    const QString& procedureName,
                                                    const ConfigurationUpdateHooks& hooks) {
    ConfigurationUpdateOutcome outcome;
    const int rowCount = grid.RowCount();
    // Row 0 is the title row and is skipped.
    for (int r = 1; r < rowCount; ++r) {
        const QString name = grid.Cells(kNameCol, r);
        const QString value = grid.Cells(kConfValueCol, r);
        // The comparison is on the exact text, so "010" against a run value of "10" counts as a
        // change and is sent.
        if (value == grid.Cells(kRunValueCol, r))
            continue;
        // The statement is set before the check so that an error outcome names the statement that
        // was refused.
        outcome.lastStatement = updateStatement(procedureName, name, value);
        if (!isWholeNumber(value)) {
            outcome.error = notWholeNumberMessage(name, value);
            return outcome;
        }
        try {
            // Only std::exception and its subclasses become an error; any other throw passes out
            // to the caller.
            hooks.execute(outcome.lastStatement);
        } catch (const std::exception& failure) {
            outcome.error = QString::fromUtf8(failure.what());
            return outcome;
        }
        // Reached only after a successful execute, so sent never sees a failed row.
        hooks.sent(r, outcome.lastStatement);
    }
    return outcome;
}

} // namespace config
