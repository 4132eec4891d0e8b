/*
 * Parses grid text back into dates, times and numbers using the process settings' short date
 * format and separators, and formats numbers the same way. readDateTime splits the text at the
 * first blank into a date for readDate and an optional time for readTime. Each date or time field
 * must be plain digits of limited width, so signed or partial fields are refused.
 */
#include "graph/GraphValues.h"

#include "platform/toolkit/ProcessSettings.h"
#include "platform/toolkit/TextRules.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace graph {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A field of one to `width` digits, or -1.
int digitsField(const QString& text, int width) {
    if (text.isEmpty() || text.size() > width || !std::all_of(text.begin(), text.end(), isDigit))
        return -1;
    return text.toInt();
}

// Positions of day, month and year in the short date format, in that order.
std::array<int, 3> dateFieldOrder() {
    const QString format = toolkit::processSettings().shortDateFormat;
    std::array<std::pair<qsizetype, int>, 3> found = {
        {{format.indexOf(u'd'), 0}, {format.indexOf(u'M'), 1}, {format.indexOf(u'y'), 2}}};
    std::sort(found.begin(), found.end());
    std::array<int, 3> order{};
    for (int position = 0; position < 3; ++position)
        order[found[position].second] = position;
    return order;
}

std::optional<QDate> readDate(const QString& text) {
    const QStringList fields = text.split(toolkit::processSettings().dateSeparator);
    if (fields.size() != 3)
        return std::nullopt;
    const std::array<int, 3> at = dateFieldOrder();
    const int day = digitsField(fields[at[0]], 2);
    const int month = digitsField(fields[at[1]], 2);
    // The year must have exactly four digits, so "24" does not read.
    const int year = fields[at[2]].size() == 4 ? digitsField(fields[at[2]], 4) : -1;
    const QDate date(year, month, day);
    // A date such as 31/02/2024 passes the digit checks but fails isValid.
    if (day < 0 || month < 0 || year < 0 || !date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> readTime(const QString& text) {
    const QStringList fields = text.split(toolkit::processSettings().timeSeparator);
    if (fields.size() != 2 && fields.size() != 3)
        return std::nullopt;
    const int hours = digitsField(fields[0], 2);
    const int minutes = digitsField(fields[1], 2);
    // Seconds are optional: "14:05" reads as 14:05:00.
    const int seconds = fields.size() == 3 ? digitsField(fields[2], 2) : 0;
    const QTime time(hours, minutes, seconds);
    if (hours < 0 || minutes < 0 || seconds < 0 || !time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

std::optional<QDateTime> readDateTime(const QString& text) {
    const QString trimmed = toolkit::trimText(text);
    // Only the first blank splits the date from the time; the time part is trimmed again, so extra
    // blanks between them are accepted.
    const qsizetype blank = trimmed.indexOf(u' ');
    const std::optional<QDate> date = readDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date)
        return std::nullopt;
    if (blank < 0)
        return QDateTime(*date, QTime(0, 0));
    const std::optional<QTime> time = readTime(trimmed.mid(blank + 1).trimmed());
    if (!time)
        return std::nullopt;
    const QDateTime value(*date, *time);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

std::optional<double> readFloat(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    QString plain = toolkit::trimText(text);
    const QChar separator = toolkit::processSettings().decimalSeparator;
    // With a comma as the separator a point is refused outright: "1.5" does not read, but "1,5"
    // reads as 1.5.
    if (separator != u'.') {
        if (plain.contains(u'.'))
            return std::nullopt;
        plain.replace(separator, u'.');
    }
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Text that matches but overflows, such as "1e400", is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> readInteger(const QString& text) {
    // Unlike readFloat this does not trim, so " 12" does not read; toLongLong's ok flag catches
    // values beyond the qint64 range.
    const qsizetype sign = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (text.size() == sign || !std::all_of(text.begin() + sign, text.end(), isDigit))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString formatFloat(double value) {
    // The decimal point is swapped for the process separator so that readFloat reads the text
    // back.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', toolkit::processSettings().decimalSeparator);
    return text;
}

} // namespace graph
