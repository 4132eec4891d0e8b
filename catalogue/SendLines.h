#pragma once

#include "platform/toolkit/StringGrid.h"

#include <QString>
#include <vector>

// What the column grid's popup sends to the SQL window: one commented-out line
// for each sent row of the grid (column 0 a table name, column 1 a column name).
namespace catalogue {

enum class SendAction { Column, TableColumn, SelectAll, SelectWhere };

// The line for table and column. The where-clause line has two blanks before
// "from" when exactly one row was selected and one otherwise; both end " = ",
// leaving the value for the user to type.
QString sendLine(SendAction action, const QString& table, const QString& column,
                 bool oneRowSelected);

// True when the cell lies inside the selection rectangle, edges included.
bool cellInSelection(const toolkit::GridRect& selection, int col, int row);

struct RowsToSend {
    std::vector<int> rows; // grid rows, top to bottom
    bool oneRowSelected = false;
};

// The rows whose column 0 is selected; when exactly one is, the grid's current
// row stands for it.
RowsToSend rowsToSend(const toolkit::StringGrid& grid);

} // namespace catalogue
