/*
 * Holds the fixed titles and field names of the two lookup grids, and the two steps that show a
 * result. resetGrid writes the titles and blanks row 1, then fillGrid copies the open query row by
 * row from row 1 on. Titles and fields are paired by index, so the two lists for one grid must
 * keep the same length and order.
 */
#include "catalogue/LookupGrid.h"

#include "platform/db/Ado.h"
#include "platform/toolkit/StringGrid.h"

namespace catalogue {

const QStringList& columnNameTitles() {
    static const QStringList titles{QStringLiteral("Column Name"), QStringLiteral("Cnt")};
    return titles;
}

const QStringList& columnNameFields() {
    static const QStringList fields{QStringLiteral("ColumnName"), QStringLiteral("NR")};
    return fields;
}

const QStringList& lookupTitles() {
    static const QStringList titles{QStringLiteral("Table Name"), QStringLiteral("Column Name"),
                                    QStringLiteral("Description")};
    return titles;
}

const QStringList& lookupFields() {
    static const QStringList fields{QStringLiteral("TableName"), QStringLiteral("ColumnName"),
                                    QStringLiteral("Description")};
    return fields;
}

void resetGrid(toolkit::StringGrid& grid, const QStringList& titles) {
    grid.SetRowCount(2);
    for (int c = 0; c < titles.size(); ++c) {
        grid.SetCells(c, 0, titles[c]);
        grid.SetCells(c, 1, QString());
    }
}

void fillGrid(db::AdoQuery& query, toolkit::StringGrid& grid, const QStringList& fields,
              const std::function<void(int row)>& rowFilled) {
    // Row 1, emptied by resetGrid, takes the first result row; an empty result leaves it blank.
    for (int row = 1; !query.Eof(); ++row) {
        if (row >= grid.RowCount())
            grid.SetRowCount(row + 1);
        for (int c = 0; c < fields.size(); ++c)
            grid.SetCells(c, row, query.FieldText(fields[c]));
        if (rowFilled)
            rowFilled(row);
        query.Next();
    }
}

} // namespace catalogue
