/*
 * Builds the column lists that many monitoring table definitions share, and joins lists into one
 * table's columns. Each shared list is a function-local static, built once on the first call and
 * returned by reference, so callers get the same vector every time and copy it only when they join
 * it.
 */
#include "simulator/system/TableFamilies.h"

namespace sim {

const std::vector<ColumnDef>& sessionKeys() {
    static const std::vector<ColumnDef> keys = {{"SPID", 'I', "Session process id"},
                                                {"KPID", 'I', "Kernel process id"}};
    return keys;
}

const std::vector<ColumnDef>& objectKeys() {
    static const std::vector<ColumnDef> keys = {{"DBID", 'I', "Database id"},
                                                {"ObjectID", 'I', "Object id"},
                                                {"IndexID", 'I', "Index id"},
                                                {"DBName", 'S', "Database name"},
                                                {"ObjectName", 'S', "Object name"}};
    return keys;
}

// DBID is in this list as well as in objectKeys(), so joining both gives a table two DBID columns.
const std::vector<ColumnDef>& statementCounters() {
    static const std::vector<ColumnDef> counters = {
        {"DBID", 'I', "Database id"},
        {"ProcedureID", 'I', "Procedure id"},
        {"PlanID", 'I', "Plan id"},
        {"BatchID", 'I', "Batch number"},
        {"ContextID", 'I', "Context"},
        {"LineNumber", 'I', "Line"},
        {"CpuTime", 'I', "Milliseconds of CPU used"},
        {"WaitTime", 'I', "Milliseconds waited"},
        {"MemUsageKB", 'I', "Memory used in kilobytes"},
        {"PhysicalReads", 'I', "Buffers read from disk"},
        {"LogicalReads", 'I', "Buffers read"},
        {"PagesModified", 'I', "Pages changed"},
        {"PacketsSent", 'I', "Packets sent"},
        {"PacketsReceived", 'I', "Packets received"},
        {"NetworkPacketSize", 'I', "Packet size"},
        {"PlansAltered", 'I', "Plans changed"}};
    return counters;
}

// Copies each part, in the order given, into a new vector, and does not remove repeats. An empty
// list gives no columns. Example: joined({sessionKeys(), objectKeys()}) gives seven columns, from
// SPID to ObjectName.
std::vector<ColumnDef> joined(std::initializer_list<std::vector<ColumnDef>> parts) {
    std::vector<ColumnDef> columns;
    for (const std::vector<ColumnDef>& part : parts)
        columns.insert(columns.end(), part.begin(), part.end());
    return columns;
}

} // namespace sim
