#pragma once

#include <QString>
#include <QStringList>

// The statements that read the monitoring catalogue in master, each as the
// lines the window's query sends, "/**/" first.
namespace catalogue {

// A double-quoted SQL string holding value, each '"' doubled so that a quote
// in a name or search text stays inside the literal. Text without quotes is
// sent as typed.
QString quotedLiteral(const QString& value);

// Every monitoring table with its history bit and description, ordered by the
// select-list position that matches the grid column (0 to 2) and direction
// ("ASC" or "DESC").
QStringList monTablesQueryLines(int sortColumn, const QString& direction);

// Every distinct column name with the number of tables that have it, by name.
QStringList columnNamesQueryLines();

// The columns of one table, the name used as given.
QStringList tableColumnsQueryLines(const QString& tableName);

// Every column, in any table, whose name equals columnName with letter case
// ignored on both sides.
QStringList columnTablesQueryLines(const QString& columnName);

// Every column whose lowered name contains the lowered search text; "%" and
// "_" in the text keep their LIKE meaning.
QStringList columnSearchQueryLines(const QString& searchText);

} // namespace catalogue
