/*
 * Turns the monitoring-table result into the sgMonTables grid. prepareMonTablesGrid sets the
 * titles, then fillMonTablesGrid copies the server's three fields for each row and derives the
 * fourth column from the requirement list. The "Is Conf." value is computed locally from the table
 * name just written to the row, not read from the query.
 */
#include "catalogue/MonTablesGrid.h"

#include "config/MonRequirements.h"
#include "platform/db/Ado.h"
#include "platform/toolkit/StringGrid.h"

#include <array>

namespace catalogue {

QString isConfText(const toolkit::StringList& requirements, const QString& tableName) {
    return config::needsNoConfiguration(requirements, tableName) ? QStringLiteral("NO")
                                                                 : QStringLiteral("YES");
}

void prepareMonTablesGrid(toolkit::StringGrid& grid) {
    static const std::array<QString, 4> titles{QStringLiteral("Table Name"), QStringLiteral("H"),
                                               QStringLiteral("Description"),
                                               QStringLiteral("Is Conf.")};
    grid.SetRowCount(kMonTablesRows);
    for (int c = 0; c < int(titles.size()); ++c) {
        grid.SetCells(c, 0, titles[c]);
        grid.SetCells(c, 1, QString());
    }
}

void fillMonTablesGrid(db::AdoQuery& query, toolkit::StringGrid& grid,
                       const toolkit::StringList& requirements) {
    // Stops after row 32767 even when the query has more rows, which are left unread.
    for (int row = 1; row <= kMaxMonTablesRows && !query.Eof(); ++row) {
        if (row >= grid.RowCount())
            grid.SetRowCount(row + 1);
        grid.SetCells(0, row, query.FieldText(QStringLiteral("TableName")));
        grid.SetCells(1, row, query.FieldText(QStringLiteral("Ind")));
        grid.SetCells(2, row, query.FieldText(QStringLiteral("Description")));
        grid.SetCells(kIsConfCol, row, isConfText(requirements, grid.Cells(0, row)));
        query.Next();
    }
}

} // namespace catalogue
