/*
 * Builds the text lines that the column grid's popup sends and decides which grid rows they cover.
 * rowsToSend tests column 0 of each row against the grid's selection, and sendLine then formats
 * one line for each row. Every line starts with "--", so the SQL window receives it commented out.
 */
#include "catalogue/SendLines.h"

#include "catalogue/CatalogueStatements.h"

namespace catalogue {

namespace {

QString selectAllLine(const QString& table, const QString& fromGap) {
    // For monLocks this gives --select getdate() as MonTS, "monLocks" as [monLocks], * from
    // master..monLocks.
    return QStringLiteral("--select getdate() as MonTS, ") + quotedLiteral(table) +
           QStringLiteral(" as [") + table + QStringLiteral("], *") + fromGap +
           QStringLiteral("from master..") + table;
}

} // namespace

QString sendLine(SendAction action, const QString& table, const QString& column,
                 bool oneRowSelected) {
    switch (action) {
    case SendAction::Column:
        return QStringLiteral("--") + column;
    case SendAction::TableColumn:
        return QStringLiteral("--") + table + u'.' + column;
    case SendAction::SelectAll:
        return selectAllLine(table, QStringLiteral(" "));
    case SendAction::SelectWhere:
        return selectAllLine(table, oneRowSelected ? QStringLiteral("  ") : QStringLiteral(" ")) +
               QStringLiteral(" where ") + column + QStringLiteral(" = ");
    }
    return {};
}

bool cellInSelection(const toolkit::GridRect& selection, int col, int row) {
    return selection.Left <= col && col <= selection.Right && selection.Top <= row &&
           row <= selection.Bottom;
}

RowsToSend rowsToSend(const toolkit::StringGrid& grid) {
    RowsToSend sent;
    for (int r = 0; r < grid.RowCount(); ++r)
        if (cellInSelection(grid.Selection(), 0, r))
            sent.rows.push_back(r);
    sent.oneRowSelected = sent.rows.size() == 1;
    // The grid's current row is used in place of the row found in the selection.
    if (sent.oneRowSelected)
        sent.rows = {grid.Row()};
    return sent;
}

} // namespace catalogue
