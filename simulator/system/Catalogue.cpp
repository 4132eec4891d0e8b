/*
 * Builds the list of monitoring tables once from the table families and answers lookups on it.
 * monitoringTables keeps the merged, sorted vector in a function-local static. Because of that,
 * the pointers findMonitoringTable returns stay valid for the rest of the program.
 */
#include "simulator/system/Catalogue.h"

#include "simulator/system/TableFamilies.h"

#include <algorithm>

namespace sim {

namespace {

std::vector<MonTableDef> allFamilies() {
    std::vector<MonTableDef> tables;
    for (auto family : {cacheTables, sessionTables, historyTables, objectTables, serverTables,
                        monitoringCatalogueTables}) {
        // Each family function returns a fresh vector, whose members are moved rather than copied
        // into the combined list.
        std::vector<MonTableDef> members = family();
        tables.insert(tables.end(), std::make_move_iterator(members.begin()),
                      std::make_move_iterator(members.end()));
    }
    // By name, in the server's binary order, as monTables lists them.
    std::sort(tables.begin(), tables.end(),
              [](const MonTableDef& a, const MonTableDef& b) { return a.name < b.name; });
    return tables;
}

} // namespace

const std::vector<MonTableDef>& monitoringTables() {
    static const std::vector<MonTableDef> tables = allFamilies();
    return tables;
}

const MonTableDef* findMonitoringTable(const std::string& name) {
    // This is a linear scan with exact, case-sensitive comparison, and it returns null when no
    // name matches.
    for (const MonTableDef& table : monitoringTables())
        if (table.name == name)
            return &table;
    return nullptr;
}

const std::vector<std::string>& configurationGroups() {
    // The names are listed in sorted order.
    static const std::vector<std::string> groups = {
        "Backup/Recovery",       "Cache Manager", "Disk I/O",
        "Lock Manager",          "Memory Use",    "Monitoring",
        "Network Communication", "Processors",    "SQL Server Administration",
        "User Environment"};
    return groups;
}

} // namespace sim
