/*
 * Maps the one-letter column types to SQLite type names, server type ids and value kinds, and
 * builds quoted table names and create statements from them. serverTypeOf and kindOfColumnType
 * must agree letter by letter; any unknown letter falls back to varchar text in both.
 */
#include "simulator/store/StoredTables.h"

#include "simulator/base/NameFolding.h"
#include "simulator/store/Sqlite.h"

namespace sim {

std::string storedTableName(std::string_view database, std::string_view table) {
    // Only the database part is lowercased: ("Master", "monLocks") becomes the single quoted
    // identifier "master.monLocks".
    return quoteSqlIdentifier(lowerAscii(database) + "." + std::string(table));
}

ServerType serverTypeOf(char type) {
    switch (type) {
    case 'I':
        return {56, "int", 4};
    case 'D':
        return {61, "datetime", 8};
    case 'F':
        return {62, "float", 8};
    default:
        return {39, "varchar", 255};
    }
}

SimValue::Kind kindOfColumnType(char type) {
    switch (type) {
    case 'I':
        return SimValue::Kind::Integer;
    case 'D':
        return SimValue::Kind::DateTime;
    case 'F':
        return SimValue::Kind::Real;
    default:
        return SimValue::Kind::Text;
    }
}

std::string createTableSql(const std::string& quotedName, const std::vector<ColumnDef>& columns,
                           const std::string& extraDefinitions) {
    std::string sql = "create table " + quotedName + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += ", ";
        // The declared type is the server type's name, so 'I' gives "int", which SQLite then uses
        // for the column's affinity.
        sql += quoteSqlIdentifier(columns[i].name) + " " + serverTypeOf(columns[i].type).name;
    }
    if (!extraDefinitions.empty())
        sql += ", " + extraDefinitions;
    return sql + ")";
}

} // namespace sim
