/*
 * Resolves a name, possibly qualified by database, to a TableLocation and reports that table's
 * columns. In master, a name found among the monitoring or system definitions wins over any user
 * table and is classed as Stored, Pipe or Live. Any other name must be a SQLite table named
 * database.table and stays User. columnsOf takes columns from the definition when there is one,
 * and otherwise from SQLite's table_info, where the declared server type strings decide the kinds
 * and exact types.
 */
#include "simulator/engine/TableDirectory.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/live/Workload.h"
#include "simulator/store/StoredTables.h"

namespace sim {

namespace {

bool isCatalogueTable(const MonTableDef& table) {
    // These five tables are written into the file at seeding time, so they resolve as Stored.
    return table.name == "monTables" || table.name == "monTableColumns" ||
           table.name == "monTableParameters" || table.name == "sysconfigures" ||
           table.name == "syscurconfigs";
}

const MonTableDef* findSystemTable(const std::string& name) {
    for (const MonTableDef& table : systemTables())
        if (table.name == name)
            return &table;
    return nullptr;
}

} // namespace

std::string databaseOf(const ast::ObjectName& name, const std::string& currentDatabase) {
    if (name.database.empty())
        return currentDatabase;
    // A databaseId of 0 means the name is not a known database.
    if (databaseId(name.database) == 0)
        throw errors::unknownDatabase(name.database);
    // The current database is returned as given, and an explicitly named one is lower-cased.
    return lowerAscii(name.database);
}

namespace {

bool tableNamed(SqliteDatabase& db, const std::string& database, const std::string& table,
                std::string_view comparison) {
    // A user table lives in SQLite as one table named database.table, for example tempdb.orders
    // for database TempDB and table orders. Only the database part is lower-cased.
    auto query = db.prepare("select 1 from sqlite_master where type = 'table' and name = ?1 " +
                            std::string(comparison));
    query.bind(1, lowerAscii(database) + "." + table);
    return query.step();
}

} // namespace

bool userTableExists(SqliteDatabase& db, const std::string& database, const std::string& table) {
    return tableNamed(db, database, table, "");
}

bool userTableNameTaken(SqliteDatabase& db, const std::string& database, const std::string& table) {
    // SQLite's own names ignore letter case, so "T" and "t" cannot both exist.
    return tableNamed(db, database, table, "collate nocase");
}

TableLocation locateTable(SqliteDatabase& db, const ast::ObjectName& name,
                          const std::string& currentDatabase) {
    TableLocation location;
    location.database = databaseOf(name, currentDatabase);
    location.name = name.name;
    if (location.database == "master") {
        // Monitoring definitions are searched before system ones, so a name found in both resolves
        // to the monitoring table. The location then takes the definition's spelling rather than
        // the statement's.
        const MonTableDef* definition = findMonitoringTable(name.name);
        if (!definition)
            definition = findSystemTable(name.name);
        if (definition) {
            location.definition = definition;
            location.name = definition->name;
            // Catalogue tables count as Stored whatever their pipe flag. The other definitions are
            // Pipe or Live by that flag.
            location.kind = isCatalogueTable(*definition) ? TableLocation::Kind::Stored
                            : definition->pipe            ? TableLocation::Kind::Pipe
                                                          : TableLocation::Kind::Live;
            return location;
        }
    }
    if (!userTableExists(db, location.database, name.name))
        throw errors::objectNotFound(name.written.empty() ? name.name : name.written);
    return location;
}

std::vector<ColumnInfo> columnsOf(SqliteDatabase& db, const TableLocation& table) {
    std::vector<ColumnInfo> columns;
    if (table.definition) {
        // Columns from definitions get an empty exact type, so exact precision is only ever
        // reported for user tables.
        for (const ColumnDef& column : table.definition->columns)
            columns.push_back({column.name, kindOfColumnType(column.type), {}});
        return columns;
    }
    auto query = db.prepare("select name, type from pragma_table_info(?1)");
    query.bind(1, table.database + "." + table.name);
    while (query.step())
        if (query.textView(0) != kPipeSequence)
            columns.push_back({query.text(0), kindOfServerType(query.textView(1)),
                               exactTypeOfServerType(query.textView(1))});
    return columns;
}

} // namespace sim
