/*
 * Defines the configuration grid's six columns and fills the grid from an open query, reading each
 * column by its field name. It also turns the grid's data rows into "name = value" lines for the
 * log. The column constants kNameCol, kConfValueCol and kRunValueCol must match the positions in
 * this list.
 */
#include "config/ConfigurationGrid.h"

#include "platform/db/Ado.h"
#include "platform/toolkit/StringGrid.h"

namespace config {

const std::array<ConfigurationColumn, 6>& configurationColumns() {
    // A function-local static is built once, on the first call, and the same array is returned by
    // every later call.
    static const std::array<ConfigurationColumn, 6> columns{{
        {QStringLiteral("Configuration Name"), QStringLiteral("name")},
        {QStringLiteral("Unit"), QStringLiteral("unit")},
        {QStringLiteral("Type"), QStringLiteral("type")},
        {QStringLiteral("Conf. Value"), QStringLiteral("CVALUE")},
        {QStringLiteral("Run Value"), QStringLiteral("RVALUE")},
        {QStringLiteral("Def. Value"), QStringLiteral("defvalue")},
    }};
    return columns;
}

void fillConfigurationGrid(db::AdoQuery& query, toolkit::StringGrid& grid) {
    const auto& columns = configurationColumns();
    const int colCount = int(columns.size());
    // Starting with two rows and blanking row 1 means an empty result leaves one blank data row
    // rather than the values of the previous load.
    grid.SetRowCount(2);
    grid.SetColCount(colCount);
    for (int c = 0; c < colCount; ++c) {
        grid.SetCells(c, 0, columns[c].title);
        grid.SetCells(c, 1, QString());
    }
    // The grid grows one row per query row. A three-row result ends with a row count of 4 and the
    // query at Eof. Reading stops at kMaxConfigurationRows even when rows remain.
    for (int row = 1; row <= kMaxConfigurationRows && !query.Eof(); ++row) {
        if (row >= grid.RowCount())
            grid.SetRowCount(row + 1);
        for (int c = 0; c < colCount; ++c)
            grid.SetCells(c, row, query.FieldText(columns[c].field));
        query.Next();
    }
}

QStringList configurationLogLines(const toolkit::StringGrid& grid) {
    QStringList lines;
    // With only the blank data row present, this yields a single " = " line.
    for (int r = 1; r < grid.RowCount(); ++r)
        lines.append(grid.Cells(kNameCol, r) + QStringLiteral(" = ") +
                     grid.Cells(kConfValueCol, r));
    return lines;
}

} // namespace config
