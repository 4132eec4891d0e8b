/*
 * Gathers the composer's notes for one monitoring table from the required-configuration text and
 * the rows of the monitoring table list.
 */
#include "compose/TableNotes.h"

#include "platform/toolkit/StringGrid.h"

namespace compose {

QStringList tableNotes(const QString& table, const QString& requiredConfs,
                       const toolkit::StringGrid& monTables) {
    const QString note = QStringLiteral("NOTE! Table ") + table + u' ';
    QStringList notes;
    // The test is case-sensitive, so "none" does not suppress the note.
    if (!requiredConfs.contains(QStringLiteral("None"), Qt::CaseSensitive))
        notes.append(note + requiredConfs);
    // The walk starts at the title row, which names no monitoring table.
    for (int r = 0; r < monTables.RowCount(); ++r) {
        // An exact text comparison: a name differing in case or in surrounding blanks matches no
        // row. Column 0 holds the name, column 1 the flag and column 2 the description.
        if (monTables.Cells(0, r) != table)
            continue;
        // Only the exact text "1" counts; "true" or " 1" add no stateful note.
        if (monTables.Cells(1, r) == QStringLiteral("1"))
            notes.append(note + QStringLiteral("is stateful!"));
        notes.append(monTables.Cells(2, r));
    }
    return notes;
}

} // namespace compose
