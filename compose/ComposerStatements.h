#pragma once

#include <QString>
#include <QStringList>

// The composer's statements against the monitoring catalogue in master, each
// as the lines the window's query sends, "/**/" first.
namespace compose {

// Every monitoring table's name, by name.
QStringList allTableNamesQueryLines();

// The distinct column names of one table, by name.
QStringList tableColumnNamesQueryLines(const QString& tableName);

// Every distinct column name, by name.
QStringList allColumnNamesQueryLines();

// "(" + table + ")" + description as "DSC", for every table that has the column,
// in the server's order.
QStringList columnDescriptionsQueryLines(const QString& columnName);

// table + "." + column as "COL" for the column in the given table, or in
// every table that has it when fromAllTables holds, by table name.
QStringList qualifiedColumnQueryLines(const QString& columnName, const QString& tableName,
                                      bool fromAllTables);

} // namespace compose
