/*
 * Formats activity-log entries: a stamp built from separate date and time fields, and the three
 * lines of one entry.
 */
#include "app/LogEntry.h"

#include "platform/toolkit/TextRules.h"

namespace app {

QString logStamp(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    const QString stamp = QStringLiteral("[%1/%2/%3 %4:%5:%6]")
                              .arg(d.day())
                              .arg(d.month())
                              .arg(d.year())
                              .arg(t.hour())
                              .arg(t.minute())
                              .arg(t.second());
    // Single-digit day, month, hour, minute and second give 16 characters, padded with five
    // blanks; a longer stamp is kept whole.
    return stamp.leftJustified(21, u' ');
}

QStringList logEntryLines(const QString& server, const QDateTime& when, const QString& statement) {
    // The raw text is tested, so leading blanks before "--" keep the entry.
    if (statement.startsWith(QStringLiteral("--")))
        return {};
    return {QStringLiteral("Server: ") + server + QStringLiteral("; Time: ") + logStamp(when),
            toolkit::trimText(statement), kSeparatorLine};
}

} // namespace app
