/*
 * Fills a new server file inside one SQLite transaction. The steps create the internal sim_
 * tables, the monitoring catalogue tables in master with one row per table, column and parameter,
 * and the pipe tables. They also create the system tables with the configuration tree and
 * parameter values, then the state rows with the sa login, and finally the system tasks. A schema
 * row in sim_state marks a seeded file. ensureSeeded creates the internal tables and checks for
 * that row inside the same transaction, so a file that is already seeded is left as it is.
 */
#include "simulator/engine/ServerSeed.h"

#include "simulator/live/Processes.h"
#include "simulator/store/StoredTables.h"
#include "simulator/system/Catalogue.h"
#include "simulator/system/CounterColumns.h"

#include <map>
#include <string>

namespace sim {

namespace {

// Written as the schema row. seeded() checks only that the row exists, not its value.
constexpr int kSchemaVersion = 1;
// Configuration parameters are numbered from here upward, one each in catalogue order. The root
// entry is 1 and the groups start at 2, all below this number.
constexpr int kFirstParameterConfig = 101;

// What a new demo server runs with: every monitoring table can be read at once.
const std::map<std::string, std::int64_t>& demoSettings() {
    // Keys must match a parameter's name exactly. An entry that matches no parameter is never
    // used.
    static const std::map<std::string, std::int64_t> settings = {
        {"enable monitoring", 1},
        {"per object statistics active", 1},
        {"statement statistics active", 1},
        {"statement pipe active", 1},
        {"statement pipe max messages", 500},
        {"sql text pipe active", 1},
        {"sql text pipe max messages", 500},
        {"plan text pipe active", 1},
        {"plan text pipe max messages", 500},
        {"errorlog pipe active", 1},
        {"errorlog pipe max messages", 200},
        {"deadlock pipe active", 1},
        {"deadlock pipe max messages", 100},
        {"wait event timing", 1},
        {"process wait events", 1},
        {"SQL batch capture", 1},
        {"enable stmt cache monitoring", 1},
        {"statement cache size", 1000},
        {"max SQL text monitored", 2048},
        {"object lockwait timing", 1},
    };
    return settings;
}

void createInternalTables(SqliteDatabase& db) {
    // Each statement says "if not exists" because these tables are created on every open, before
    // the schema row is checked.
    db.exec("create table if not exists sim_state (name text primary key, value integer)");
    db.exec("create table if not exists sim_login (name text primary key, password text, "
            "suid integer)");
    db.exec("create table if not exists sim_process (spid integer primary key, kpid integer, "
            "kind text, login text, program text, host text, dbname text, cmd text, status text, "
            "blocked integer, blocked_until integer, login_ms integer, leave_ms integer, "
            "seed integer, ospid integer, sqltext text, batch integer)");
}

void seedMonitoringCatalogue(SqliteDatabase& db) {
    db.exec(createTableSql(storedTableName("master", "monTables"),
                           findMonitoringTable("monTables")->columns));
    db.exec(createTableSql(storedTableName("master", "monTableColumns"),
                           findMonitoringTable("monTableColumns")->columns));
    db.exec(createTableSql(storedTableName("master", "monTableParameters"),
                           findMonitoringTable("monTableParameters")->columns));
    // Each prepared insert is rebound and reset for every row. In the column insert, ?9 (the
    // indicators) sits in the seventh value position, after the length and before the table name,
    // and the literal zeros fill two fixed columns.
    auto table = db.prepare("insert into " + storedTableName("master", "monTables") +
                            " values (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    auto column = db.prepare("insert into " + storedTableName("master", "monTableColumns") +
                             " values (?1, ?2, ?3, 0, 0, ?4, ?9, ?5, ?6, ?7, ?8)");
    auto parameter = db.prepare("insert into " + storedTableName("master", "monTableParameters") +
                                " values (?1, ?2, ?3, 0, 0, ?4, ?5, ?6, ?7, ?8)");
    // Table ids count from 1 in monitoringTables() order, and column and parameter ids count from
    // 1 within each table. The table row is written after its columns because it carries their
    // counts and summed lengths. Example: two columns of length 4 and 8 give a column count of 2
    // and a size of 12.
    std::int64_t tableId = 0;
    for (const MonTableDef& def : monitoringTables()) {
        ++tableId;
        std::int64_t size = 0;
        std::int64_t columnId = 0;
        std::int64_t parameterId = 0;
        for (const ColumnDef& col : def.columns) {
            const ServerType type = serverTypeOf(col.type);
            size += type.length;
            column.bind(1, tableId).bind(2, ++columnId).bind(3, std::int64_t(type.id));
            column.bind(4, std::int64_t(type.length)).bind(5, def.name).bind(6, col.name);
            column.bind(7, type.name).bind(8, col.description);
            column.bind(9, columnIndicators(def, col)).run();
            column.reset();
            // Only columns that isTableParameter accepts also get a parameter row, with a
            // description built from the column name.
            if (!isTableParameter(col.name))
                continue;
            parameter.bind(1, tableId).bind(2, ++parameterId).bind(3, std::int64_t(type.id));
            parameter.bind(4, std::int64_t(type.length)).bind(5, def.name).bind(6, col.name);
            parameter.bind(7, type.name).bind(8, "Restricts the rows to one " + col.name);
            parameter.run();
            parameter.reset();
        }
        table.bind(1, tableId).bind(2, columnId).bind(3, parameterId);
        table.bind(4, std::int64_t(def.pipe ? 1 : 0)).bind(5, size).bind(6, def.name);
        table.bind(7, def.description).run();
        table.reset();
    }
}

void seedPipeTables(SqliteDatabase& db) {
    // Only pipe tables are created here, each with an extra autoincrement column named by
    // kPipeSequence. columnsOf in TableDirectory leaves a column of that name out of its column
    // lists.
    for (const MonTableDef& def : monitoringTables())
        if (def.pipe)
            db.exec(
                createTableSql(storedTableName("master", def.name), def.columns,
                               std::string(kPipeSequence) + " integer primary key autoincrement"));
}

void seedConfiguration(SqliteDatabase& db) {
    // Every system table except sysprocesses gets a stored table.
    for (const MonTableDef& def : systemTables())
        if (def.name != "sysprocesses")
            db.exec(createTableSql(storedTableName("master", def.name), def.columns));
    auto configure = db.prepare("insert into " + storedTableName("master", "sysconfigures") +
                                " values (?1, ?2, ?3, ?4, ?3, ?5, ?6, 0, 0)");
    // Row 1 is the root of the configuration tree. ?3 goes into both the third and the fifth
    // column.
    configure.bind(1, std::int64_t(1)).bind(2, std::int64_t(0)).bind(3, "Configuration Options");
    configure.bind(4, std::int64_t(2)).bind(5, std::int64_t(0)).bind(6, "0").run();
    configure.reset();
    std::map<std::string, std::int64_t> groupConfig;
    for (const std::string& group : configurationGroups()) {
        // Groups get numbers 2, 3, 4 and so on in configurationGroups() order, taken from the
        // map's size before each insert.
        const std::int64_t config = std::int64_t(groupConfig.size()) + 2;
        groupConfig[group] = config;
        configure.bind(1, config).bind(2, std::int64_t(0)).bind(3, group);
        configure.bind(4, std::int64_t(2)).bind(5, std::int64_t(1)).bind(6, "0").run();
        configure.reset();
    }
    auto current = db.prepare("insert into " + storedTableName("master", "syscurconfigs") +
                              " values (?1, ?2, ?3, ?4, ?2, 0, 0, ?5, ?6, ?7, ?8, ?9, 0, 10, "
                              "'number')");
    std::int64_t config = kFirstParameterConfig;
    for (const ConfigParameter& p : configurationParameters()) {
        const auto demo = demoSettings().find(p.name);
        // Example: "statement pipe max messages" is seeded with 500 whatever its default, while a
        // parameter not listed keeps defaultValue. The value is stored in both tables, and in
        // sysconfigures once more as text.
        const std::int64_t value = demo == demoSettings().end() ? p.defaultValue : demo->second;
        const std::int64_t status = p.dynamic ? 1 : 0;
        configure.bind(1, config).bind(2, value).bind(3, p.name).bind(4, status);
        // groupConfig.at throws for a parameter whose group is not among configurationGroups(),
        // which leaves ensureSeeded before its commit.
        configure.bind(5, groupConfig.at(p.group)).bind(6, std::to_string(value)).run();
        configure.reset();
        current.bind(1, config).bind(2, value).bind(3, p.name).bind(4, status);
        current.bind(5, p.dynamic ? "dynamic" : "static").bind(6, p.unit);
        current.bind(7, std::int64_t(p.defaultValue)).bind(8, std::int64_t(p.minimum));
        current.bind(9, std::int64_t(p.maximum)).run();
        current.reset();
        ++config;
    }
}

void seedState(SqliteDatabase& db, std::int64_t nowMs) {
    auto state = db.prepare("insert into sim_state values (?1, ?2)");
    state.bind(1, "schema").bind(2, std::int64_t(kSchemaVersion)).run();
    state.reset();
    // Example: seeded at nowMs T, boot_ms is T minus kBootLeadMs.
    state.bind(1, "boot_ms").bind(2, nowMs - kBootLeadMs).run();
    state.reset();
    // No tick yet: the first step of the simulation brings the users in.
    state.bind(1, "tick_ms").bind(2, std::int64_t(0)).run();
    // The sa login gets suid 1.
    db.exec("insert into sim_login values ('sa', '', 1)");
}

bool seeded(SqliteDatabase& db) {
    // Only whether the schema row exists matters.
    auto query = db.prepare("select value from sim_state where name = 'schema'");
    return query.step();
}

} // namespace

void ensureSeeded(SqliteDatabase& db, std::int64_t nowMs) {
    // Table creation, the check and all seeding share this transaction. On an already seeded file
    // the function returns without calling commit.
    SqliteTransaction transaction(db);
    createInternalTables(db);
    if (seeded(db))
        return;
    seedMonitoringCatalogue(db);
    seedPipeTables(db);
    seedConfiguration(db);
    seedState(db, nowMs);
    seedSystemTasks(db, nowMs);
    transaction.commit();
}

} // namespace sim
