/*
 * Builds the rows of each live monitoring table whenever it is read. buildLiveTable reads the boot
 * time and the process list once into a Context, then picks a row generator by table name. Each
 * generator turns the process list or a fixed inventory into RowFacts: a seed, a start time, an
 * activity level and a map of column values. fillRow turns each RowFacts into a full row of the
 * table's columns. The rows are then inserted into a temporary table recreated for this read.
 * Tables with no generator get the single server row.
 */
#include "simulator/live/LiveTables.h"

#include "simulator/live/Processes.h"
#include "simulator/live/RowFacts.h"
#include "simulator/live/Simulation.h"
#include "simulator/live/Workload.h"
#include "simulator/store/SqliteValues.h"
#include "simulator/store/StateFile.h"
#include "simulator/store/StoredTables.h"
#include "simulator/system/CounterColumns.h"

#include <algorithm>
#include <functional>
#include <map>

namespace sim {

namespace {

constexpr int kClientInputEvent = 250;
constexpr int kHousekeeperEvent = 61;

// Each event's share of the server's waiting: on average how many tasks wait on
// it at any moment, and how long one wait lasts. Idle sessions waiting for their
// client's next request outweigh everything else, as on any busy server.
struct WaitEvent {
    int id;
    // Index into waitClasses(); systemWaits reports it as WaitClassID.
    int classId;
    const char* description;
    // Average number of tasks waiting at once. systemWaits multiplies it by the seconds online to
    // get total task-seconds of waiting.
    double tasksWaiting;
    // Divides the waited time to give a count of waits, so it must not be zero.
    int meanWaitMs;
};

const std::vector<WaitEvent>& waitEvents() {
    static const std::vector<WaitEvent> events = {
        {29, 2, "waiting for a buffer read from disk to finish", 0.3, 6},
        {31, 3, "waiting for a buffer write to disk to finish", 0.1, 8},
        {51, 3, "waiting for the last log page write to finish", 0.05, 4},
        {54, 4, "waiting for the log semaphore", 0.02, 2},
        {150, 5, "waiting for a lock to be granted", 0.2, 900},
        {214, 1, "waiting on the run queue after yielding", 0.15, 3},
        {215, 1, "waiting on the run queue after sleeping", 0.1, 2},
        {kClientInputEvent, 7, "waiting for incoming network data", 6.0, 1800},
        {251, 8, "waiting for a network send to finish", 0.05, 1},
        {kHousekeeperEvent, 9, "housekeeper pausing between rounds", 2.0, 5000},
        {124, 6, "waiting for a free buffer in the cache", 0.01, 10},
    };
    return events;
}

// The position of each entry is its WaitClassID, both in waitClassRows and in the classId of
// waitEvents().
const std::vector<std::string>& waitClasses() {
    static const std::vector<std::string> classes = {
        "the process is running",          "waiting for its turn on an engine",
        "waiting for a read from disk",    "waiting for a write to disk",
        "waiting for the transaction log", "waiting for a lock",
        "waiting for memory or a buffer",  "waiting for the client's input",
        "waiting to send to the client",   "waiting for a server event",
        "waiting for another task",
    };
    return classes;
}

using Facts = std::vector<RowFacts>;

// One snapshot per build. Every generator sees the same clock, boot time and process list, so the
// rows of one table agree with each other.
struct Context {
    SqliteDatabase& db;
    std::int64_t nowMs;
    std::int64_t bootMs;
    std::vector<ProcessInfo> processes;
};

// Rows that describe the server rather than a process. Each generator passes its own seed base
// (1000 for engines, 2000 for devices, and so on) plus an offset, giving each row its own seed.
// All of these rows start at boot.
RowFacts serverFacts(const Context& c, std::uint64_t seed) {
    RowFacts facts;
    facts.seed = seed;
    facts.startMs = c.bootMs;
    return facts;
}

void describeObject(RowFacts& facts, const UserObject& object) {
    facts.values["DBID"] = integerValue(object.databaseId);
    facts.values["DBName"] = textValue(std::string(object.database));
    facts.values["ObjectID"] = integerValue(object.objectId);
    facts.values["ObjectName"] = textValue(std::string(object.table));
}

// busyOnly keeps only processes with a work item (workItem >= 0), that is, those running a
// statement now.
Facts perProcess(const Context& c, bool busyOnly) {
    Facts rows;
    for (const ProcessInfo& p : c.processes)
        if (!busyOnly || p.workItem >= 0)
            rows.push_back(processFacts(p, c.nowMs));
    return rows;
}

Facts sysprocessesRows(const Context& c) {
    Facts rows;
    for (const ProcessInfo& p : c.processes) {
        RowFacts f = processFacts(p, c.nowMs);
        // Whole seconds since login, never negative. cpu and physical_io grow with it: a user
        // session logged in 100 s ago shows cpu 300 and physical_io 50, while a system task would
        // show cpu 100.
        const std::int64_t seconds = std::max<std::int64_t>(0, c.nowMs - p.loginMs) / 1000;
        // Replaces the values processFacts set but keeps its seed and start time. enginenum spid %
        // 2 spreads sessions over the two engines of engines(). A blocked process dates its wait
        // from 40 s before blockedUntilMs: with blockedUntilMs 10 s ahead of now, time_blocked is
        // (-10000 + 40000) / 1000 = 30. A negative result is clamped to 0.
        f.values = {
            {"spid", integerValue(p.spid)},
            {"kpid", integerValue(p.kpid)},
            {"enginenum", integerValue(p.spid % 2)},
            {"status", textValue(p.status)},
            {"suid", integerValue(p.kind == ProcessKind::System ? 0 : 1 + p.seed % 40)},
            {"hostname", textValue(p.host)},
            {"program_name", textValue(p.program)},
            {"hostprocess",
             textValue(p.kind == ProcessKind::System ? "" : std::to_string(1000 + p.seed % 30000))},
            {"cmd", textValue(p.command)},
            {"cpu", integerValue(seconds * (p.kind == ProcessKind::User ? 3 : 1))},
            {"physical_io", integerValue(seconds / 2)},
            {"memusage", integerValue(p.kind == ProcessKind::System ? 0 : 12 + p.seed % 40)},
            {"blocked", integerValue(p.blockedBy)},
            {"dbid", integerValue(databaseId(p.database))},
            {"uid", integerValue(1)},
            {"gid", integerValue(0)},
            {"tran_name", textValue("")},
            {"time_blocked",
             integerValue(p.blockedBy
                              ? std::max<std::int64_t>(0, c.nowMs - p.blockedUntilMs + 40000) / 1000
                              : 0)},
            {"network_pktsz", integerValue(2048)},
            {"fid", integerValue(0)},
            {"execlass", textValue("EC2")},
            {"priority", textValue("MEDIUM")},
            {"stmtnum", integerValue(p.workItem >= 0 ? 1 : 0)},
            {"linenum", integerValue(p.workItem >= 0 ? 1 : 0)},
            {"loggedindatetime", timeValue(p.loginMs)},
            {"ipaddr", textValue(p.kind == ProcessKind::System
                                     ? ""
                                     : "10.20.0." + std::to_string(10 + p.seed % 200))}};
        rows.push_back(std::move(f));
    }
    return rows;
}

// The event a process spends most of its life on: a system task's pause between
// rounds, a session's wait for its client.
const WaitEvent& homeWaitEvent(const ProcessInfo& p) {
    const int id = p.kind == ProcessKind::System ? kHousekeeperEvent : kClientInputEvent;
    // Both ids are entries of waitEvents(), so the search finds one and the dereference is valid.
    return *std::find_if(waitEvents().begin(), waitEvents().end(),
                         [id](const WaitEvent& event) { return event.id == id; });
}

// Three events for each process: its home event, with most of its time since
// login, and two others.
Facts processWaits(const Context& c) {
    Facts rows;
    const std::size_t count = waitEvents().size();
    for (const ProcessInfo& p : c.processes) {
        const WaitEvent& home = homeWaitEvent(p);
        RowFacts waited = processFacts(p, c.nowMs);
        // Mixing in the event id gives each of a process's three rows its own seed.
        waited.seed = mix(p.seed, home.id);
        const std::int64_t connectedMs = std::max<std::int64_t>(0, c.nowMs - p.loginMs);
        // The home event takes 60% of the connected time. Example: connected 300000 ms on the
        // client input wait (mean 1800 ms) gives WaitTime from 180000 ms and Waits 180000 / 1800 =
        // 100.
        const std::int64_t waitedMs = connectedMs * 6 / 10;
        waited.values["WaitEventID"] = integerValue(home.id);
        waited.values["WaitTime"] = integerValue(wrappedCounter(waitedMs));
        waited.values["Waits"] = integerValue(waitedMs / home.meanWaitMs);
        rows.push_back(std::move(waited));
        // The other two events come from walking the table cyclically from a position picked by
        // the process seed, skipping the home event. With eleven entries the walk always finds
        // two. Their rows get no WaitTime or Waits here.
        std::size_t next = std::size_t(mix(p.seed) % count);
        for (int others = 0; others < 2; next = (next + 1) % count) {
            const WaitEvent& event = waitEvents()[next];
            if (event.id == home.id)
                continue;
            RowFacts f = processFacts(p, c.nowMs);
            f.seed = mix(p.seed, event.id);
            f.values["WaitEventID"] = integerValue(event.id);
            rows.push_back(std::move(f));
            ++others;
        }
    }
    return rows;
}

// One row for each process that is running a statement now, completed by `fill`.
template <typename Fill> Facts perWorkingProcess(const Context& c, Fill fill) {
    Facts rows;
    for (const ProcessInfo& p : c.processes) {
        if (p.workItem < 0)
            continue;
        RowFacts f = processFacts(p, c.nowMs);
        // workItem was checked to be non-negative above, so the cast to size_t is of a valid
        // index.
        fill(f, p, workItem(std::size_t(p.workItem)));
        rows.push_back(std::move(f));
    }
    return rows;
}

Facts processObjects(const Context& c) {
    return perWorkingProcess(c, [](RowFacts& f, const ProcessInfo&, const WorkItem& item) {
        describeObject(f, objectOf(item));
        f.values["IndexID"] = integerValue(indexIdOf(item));
        f.values["ObjectType"] = textValue("U");
    });
}

Facts processSqlText(const Context& c) {
    return perWorkingProcess(c, [](RowFacts& f, const ProcessInfo&, const WorkItem& item) {
        f.values["LineNumber"] = integerValue(1);
        f.values["SequenceInLine"] = integerValue(1);
        f.values["SQLText"] = textValue(std::string(item.sql));
    });
}

Facts locks(const Context& c) {
    return perWorkingProcess(c, [&c](RowFacts& f, const ProcessInfo& p, const WorkItem& item) {
        // Any command other than SELECT counts as a write holding an exclusive row lock. A blocked
        // process shows its lock as Requested, with a WaitTime of 1 to 30 s that cycles with the
        // clock's second.
        const bool writes = item.command != "SELECT";
        describeObject(f, objectOf(item));
        f.values["ParentSPID"] = integerValue(0);
        f.values["LockState"] = textValue(p.blockedBy ? "Requested" : "Granted");
        f.values["LockType"] = textValue(writes ? "exclusive row" : "shared page");
        f.values["LockLevel"] = textValue(writes ? "ROW" : "PAGE");
        f.values["WaitTime"] = integerValue(p.blockedBy ? 1 + (c.nowMs / 1000) % 30 : 0);
    });
}

Facts engines(const Context& c) {
    Facts rows;
    // Whole seconds online, split exactly: busy and idle add up to them, and so
    // do user and system time to the busy time.
    const std::int64_t online = std::max<std::int64_t>(0, c.nowMs - c.bootMs) / 1000;
    for (int engine = 0; engine < 2; ++engine) {
        RowFacts f = serverFacts(c, 1000 + engine);
        f.activity = 4.0;
        // Engine 0 is busy 30% of the time and engine 1 40%, with user time 80% of busy, all in
        // integer seconds. With online 1000, engine 1 gets busy 400, user 320, system 80 and idle
        // 600.
        const std::int64_t busy = online * (3 + engine) / 10;
        const std::int64_t user = busy * 8 / 10;
        // Connections halves the process count by integer division, so with an odd count the two
        // engines together show one fewer than the server row.
        f.values = {{"CPUTime", integerValue(busy)},
                    {"UserCPUTime", integerValue(user)},
                    {"SystemCPUTime", integerValue(busy - user)},
                    {"IdleCPUTime", integerValue(online - busy)},
                    {"EngineNumber", integerValue(engine)},
                    {"Status", textValue("online")},
                    {"StartTime", timeValue(c.bootMs)},
                    {"StopTime", SimValue{}},
                    {"AffinitiedToCPU", integerValue(engine)},
                    {"OSPID", integerValue(4100 + engine)},
                    {"Connections", integerValue(std::int64_t(c.processes.size()) / 2)},
                    {"ProcessesAffinitied", integerValue(0)},
                    {"JVMs", integerValue(0)}};
        rows.push_back(std::move(f));
    }
    return rows;
}

// byQueue turns each of the six devices into three rows, one per IOType. Each row's seed mixes the
// device seed with a hash of the type, giving 18 rows instead of 6.
Facts devices(const Context& c, bool byQueue) {
    static const std::vector<std::pair<const char*, const char*>> list = {
        {"master", "/sybase/data/master.dat"},        {"tempdbdev", "/sybase/data/tempdb.dat"},
        {"sysprocsdev", "/sybase/data/sysprocs.dat"}, {"sales_data", "/sybase/data/sales01.dat"},
        {"sales_log", "/sybase/log/sales01.log"},     {"hr_data", "/sybase/data/hr01.dat"},
    };
    Facts rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        RowFacts f = serverFacts(c, 2000 + i);
        f.values["LogicalName"] = textValue(list[i].first);
        f.values["PhysicalName"] = textValue(list[i].second);
        if (!byQueue) {
            rows.push_back(std::move(f));
            continue;
        }
        for (const char* type : {"User Data", "User Log", "Tempdb Data"}) {
            RowFacts q = f;
            q.seed = mix(f.seed, std::hash<std::string>{}(type));
            q.values["IOType"] = textValue(type);
            rows.push_back(std::move(q));
        }
    }
    return rows;
}

// pools makes two rows per cache, one per buffer size. Each is copied from the cache row, so cache
// 0's pools keep its search counters: four rows instead of two.
Facts caches(const Context& c, bool pools) {
    static const std::vector<std::pair<int, const char*>> list = {{0, "default data cache"},
                                                                  {1, "log cache"}};
    Facts rows;
    for (const auto& [id, name] : list) {
        RowFacts f = serverFacts(c, 3000 + id);
        f.activity = 5.0;
        f.values["CacheID"] = integerValue(id);
        f.values["CacheName"] = textValue(name);
        f.values["CachePartitions"] = integerValue(1);
        f.values["BufferPools"] = integerValue(2);
        if (id == 0) {
            // The busiest counters of a busy server: they wrap every few minutes.
            f.values["CacheSearches"] = counterValue(9.2e6, c.bootMs, c.nowMs);
            f.values["LogicalReads"] = counterValue(8.9e6, c.bootMs, c.nowMs);
        }
        if (!pools) {
            rows.push_back(std::move(f));
            continue;
        }
        for (int size : {2048, 16384}) {
            RowFacts pool = f;
            pool.seed = mix(f.seed, size);
            pool.values["IOBufferSize"] = integerValue(size);
            pool.values["AllocatedKB"] = integerValue(size == 2048 ? 65536 : 16384);
            rows.push_back(std::move(pool));
        }
    }
    return rows;
}

Facts openDatabases(const Context& c) {
    Facts rows;
    for (const DatabaseInfo& database : databases()) {
        RowFacts f = serverFacts(c, 4000 + database.id);
        f.values["DBID"] = integerValue(database.id);
        f.values["DBName"] = textValue(std::string(database.name));
        // Backups are 5 to 16 hours old, depending on database id % 12. The checkpoint falls at
        // the start of the current minute: at nowMs 125500 the seconds are 125, 125 % 60 = 5,
        // giving 120500. Log dumps are always 15 minutes old.
        f.values["BackupStartTime"] = timeValue(c.nowMs - 3600000 * (5 + database.id % 12));
        f.values["LastCheckpointTime"] = timeValue(c.nowMs - 1000 * (c.nowMs / 1000 % 60));
        f.values["LastTranLogDumpTime"] = timeValue(c.nowMs - 900000);
        rows.push_back(std::move(f));
    }
    return rows;
}

Facts objects(const Context& c) {
    Facts rows;
    for (const UserObject& object : userObjects()) {
        RowFacts f = serverFacts(c, std::uint64_t(object.objectId));
        describeObject(f, object);
        f.values["IndexID"] = integerValue(0);
        // Each user object is its own single partition, so PartitionID equals ObjectID.
        f.values["PartitionID"] = integerValue(object.objectId);
        f.values["PartitionName"] =
            textValue(std::string(object.table) + "_" + std::to_string(object.objectId));
        f.values["CacheName"] = textValue("default data cache");
        f.values["CacheID"] = integerValue(0);
        f.values["ObjectType"] = textValue("user table");
        // Last optimization is up to 600 s ago and last use up to 60 s ago. Both offsets are fixed
        // per object by mixing its id.
        f.values["LastOptSelectDate"] =
            timeValue(c.nowMs - 1000 * std::int64_t(mix(object.objectId) % 600));
        f.values["LastUsedDate"] =
            timeValue(c.nowMs - 1000 * std::int64_t(mix(object.objectId, 1) % 60));
        rows.push_back(std::move(f));
    }
    return rows;
}

// One row for each table (IndexID 0) and one for each of its indexes.
Facts objectActivity(const Context& c) {
    Facts rows;
    // The name is copied before the table row is pushed. Indexes are matched to it by table name
    // alone, and each index row is the table row with its own seed, lower activity and its own
    // IndexID.
    for (RowFacts& table : objects(c)) {
        const std::string name = table.values["ObjectName"].text;
        rows.push_back(table);
        for (const UserIndex& index : userIndexes()) {
            if (index.table != name)
                continue;
            RowFacts f = table;
            f.seed = mix(table.seed, std::uint64_t(index.indexId));
            f.activity = 0.6;
            f.values["IndexID"] = integerValue(index.indexId);
            rows.push_back(std::move(f));
        }
    }
    return rows;
}

void describeProcedure(RowFacts& facts, const WorkItem& item, std::int64_t bootMs) {
    facts.values["ObjectName"] = textValue(std::string(item.procedure));
    facts.values["DBName"] = textValue(std::string(item.database));
    facts.values["DBID"] = integerValue(databaseId(item.database));
    facts.values["OwnerName"] = textValue("dbo");
    facts.values["ObjectType"] = textValue("stored procedure");
    // Compiled one minute after boot.
    facts.values["CompileDate"] = timeValue(bootMs + 60000);
}

// The procedures in cache, or (running) the ones sessions execute now.
Facts procedures(const Context& c, bool running) {
    Facts rows;
    if (running) {
        for (const ProcessInfo& p : c.processes) {
            // Skips idle processes and work items without a procedure. workItem is only looked up
            // after the index is known to be non-negative.
            if (p.workItem < 0 || workItem(std::size_t(p.workItem)).procedure.empty())
                continue;
            RowFacts f = processFacts(p, c.nowMs);
            describeProcedure(f, workItem(std::size_t(p.workItem)), c.bootMs);
            rows.push_back(std::move(f));
        }
        return rows;
    }
    // One row per work item that names a procedure, seeded from a hash of that name.
    for (const WorkItem& item : workload()) {
        if (item.procedure.empty())
            continue;
        RowFacts f = serverFacts(c, std::hash<std::string_view>{}(item.procedure));
        describeProcedure(f, item, c.bootMs);
        rows.push_back(std::move(f));
    }
    return rows;
}

Facts cachedStatements(const Context& c) {
    Facts rows;
    std::int64_t id = 0;
    for (const WorkItem& item : workload()) {
        RowFacts f = serverFacts(c, std::hash<std::string_view>{}(item.sql));
        // id counts from 1. The first statement gets SSQLID 1000001, was cached a minute after
        // boot and last used a second ago. The n-th was cached n minutes after boot and last used
        // n seconds ago.
        f.values["SSQLID"] = integerValue(1000000 + ++id);
        f.values["DBName"] = textValue(std::string(item.database));
        f.values["DBID"] = integerValue(databaseId(item.database));
        f.values["CachedDate"] = timeValue(c.bootMs + id * 60000);
        f.values["LastUsedDate"] = timeValue(c.nowMs - id * 1000);
        rows.push_back(std::move(f));
    }
    return rows;
}

// Waiting of the whole server since it started, in seconds of task time.
Facts systemWaits(const Context& c, bool info) {
    Facts rows;
    const double online = double(std::max<std::int64_t>(0, c.nowMs - c.bootMs)) / 1000.0;
    for (const WaitEvent& event : waitEvents()) {
        RowFacts f = serverFacts(c, 5000 + event.id);
        // Total task-seconds of waiting. Online 1000 s and tasksWaiting 6.0 give 6000 s; with a
        // mean wait of 1800 ms the count is 6000 * 1000 / 1800 = 3333 after truncation.
        const double waitedSeconds = online * event.tasksWaiting;
        f.values["WaitEventID"] = integerValue(event.id);
        f.values["WaitClassID"] = integerValue(event.classId);
        f.values["WaitTime"] = integerValue(wrappedCounter(std::int64_t(waitedSeconds)));
        f.values["Waits"] =
            integerValue(wrappedCounter(std::int64_t(waitedSeconds * 1000.0 / event.meanWaitMs)));
        // The description is what separates monWaitEventInfo rows from monSysWaits rows.
        if (info)
            f.values["Description"] = textValue(event.description);
        rows.push_back(std::move(f));
    }
    return rows;
}

Facts waitClassRows(const Context& c) {
    Facts rows;
    for (std::size_t id = 0; id < waitClasses().size(); ++id) {
        RowFacts f = serverFacts(c, 6000 + id);
        f.values["WaitClassID"] = integerValue(std::int64_t(id));
        f.values["Description"] = textValue(waitClasses()[id]);
        rows.push_back(std::move(f));
    }
    return rows;
}

Facts licenses(const Context& c) {
    Facts rows;
    for (const char* feature : {"ASE_CORE", "ASE_PARTITIONS"}) {
        RowFacts f = serverFacts(c, std::hash<std::string>{}(feature));
        // The expiry is always 180 days after the read, so it never draws nearer.
        f.values = {{"Quantity", integerValue(4)},
                    {"Name", textValue(feature)},
                    {"Edition", textValue("EE")},
                    {"Type", textValue("CP")},
                    {"Version", textValue("2026.1231")},
                    {"Status", textValue("OK")},
                    {"LicenseExpiry", timeValue(c.nowMs + 180LL * 86400000)},
                    {"GraceExpiry", SimValue{}},
                    {"LicenseID", textValue("DEMO-0001")},
                    {"Filter", textValue("PE=EE;LT=CP")},
                    {"Attributes", textValue("")}};
        rows.push_back(std::move(f));
    }
    return rows;
}

// The server as a whole: up since boot, its counters never cleared since.
Facts serverRow(const Context& c) {
    RowFacts f = serverFacts(c, 7000);
    f.activity = 3.0;
    // DaysRunning counts whole days only. Connections counts every process, system tasks included.
    f.values = {{"StartDate", timeValue(c.bootMs)},
                {"DaysRunning", integerValue((c.nowMs - c.bootMs) / 86400000)},
                {"CountersCleared", timeValue(c.bootMs)},
                {"Connections", integerValue(std::int64_t(c.processes.size()))},
                {"MaxRecovery", integerValue(5)},
                {"LockWaitThreshold", integerValue(5)},
                {"InstanceID", integerValue(0)},
                {"Status", textValue("enabled")}};
    // A single row. buildLiveTable also falls back to it for any table name missing from
    // generators().
    return {f};
}

Facts network(const Context& c) {
    RowFacts f = serverFacts(c, 7100);
    // Packet counters use the byte rates divided by 2048, the packet size sysprocesses reports as
    // network_pktsz.
    f.values = {{"BytesSent", counterValue(12.5e6, c.bootMs, c.nowMs)},
                {"BytesReceived", counterValue(3.1e6, c.bootMs, c.nowMs)},
                {"PacketsSent", counterValue(12.5e6 / 2048, c.bootMs, c.nowMs)},
                {"PacketsReceived", counterValue(3.1e6 / 2048, c.bootMs, c.nowMs)}};
    return {f};
}

using Generator = std::function<Facts(const Context&)>;

// Keyed by table name. Several tables share one generator, and monProcessWorkerThread always gets
// no rows.
const std::map<std::string, Generator>& generators() {
    static const std::map<std::string, Generator> table = {
        {"sysprocesses", sysprocessesRows},
        {"monProcess", [](const Context& c) { return perProcess(c, false); }},
        {"monProcessActivity", [](const Context& c) { return perProcess(c, false); }},
        {"monProcessLookup", [](const Context& c) { return perProcess(c, false); }},
        {"monProcessNetIO", [](const Context& c) { return perProcess(c, false); }},
        {"monProcessStatement", [](const Context& c) { return perProcess(c, true); }},
        {"monProcessWorkerThread", [](const Context&) { return Facts{}; }},
        {"monProcessSQLText", processSqlText},
        {"monProcessWaits", processWaits},
        {"monProcessObject", processObjects},
        {"monProcessProcedures", [](const Context& c) { return procedures(c, true); }},
        {"monLocks", locks},
        {"monEngine", engines},
        {"monPCIEngine", engines},
        {"monDeviceIO", [](const Context& c) { return devices(c, false); }},
        {"monIOQueue", [](const Context& c) { return devices(c, true); }},
        {"monDataCache", [](const Context& c) { return caches(c, false); }},
        {"monCachePool", [](const Context& c) { return caches(c, true); }},
        {"monOpenDatabases", openDatabases},
        {"monOpenObjectActivity", objectActivity},
        {"monOpenPartitionActivity", objects},
        {"monCachedObject", objects},
        {"monSQLRepActivity", objects},
        {"monSQLRepMisses", objects},
        {"monCachedProcedures", [](const Context& c) { return procedures(c, false); }},
        {"monCachedStatement", cachedStatements},
        {"monSysWaits", [](const Context& c) { return systemWaits(c, false); }},
        {"monWaitEventInfo", [](const Context& c) { return systemWaits(c, true); }},
        {"monWaitClassInfo", waitClassRows},
        {"monLicense", licenses},
        {"monNetworkIO", network},
        {"monState", serverRow},
    };
    return table;
}

std::int64_t bootTime(SqliteDatabase& db) {
    auto query = db.prepare("select value from sim_state where name = 'boot_ms'");
    // Boot time is 0 when sim_state has no boot_ms row; otherwise the stored value goes through
    // storedMoment.
    return query.step() ? storedMoment(db, query.integer(0)) : 0;
}

void insertRows(SqliteDatabase& db, const MonTableDef& table, const std::string& temporaryName,
                const Facts& rows, std::int64_t nowMs) {
    // The insert names no columns, so fillRow must return the values in the order of
    // table.columns.
    auto insert = db.prepare("insert into temp." + temporaryName + " values (" +
                             placeholders(table.columns.size()) + ")");
    for (const RowFacts& facts : rows) {
        const std::vector<SimValue> row = fillRow(table, facts, nowMs);
        for (std::size_t i = 0; i < row.size(); ++i)
            bindValue(insert, int(i + 1), row[i]);
        insert.run();
        // Resetting lets the one prepared statement be bound again for the next row.
        insert.reset();
    }
}

} // namespace

void buildLiveTable(SqliteDatabase& db, const MonTableDef& table, const std::string& temporaryName,
                    std::int64_t nowMs) {
    // Boot time and process list are read from the database on every build, so each read sees the
    // current state.
    Context context{db, nowMs, bootTime(db), readProcesses(db)};
    const auto generator = generators().find(table.name);
    const Facts rows =
        generator != generators().end() ? generator->second(context) : serverRow(context);
    // Dropping first lets each read rebuild the table from scratch, even when an earlier read left
    // one of the same name.
    db.exec("drop table if exists temp." + temporaryName);
    db.exec(createTableSql("temp." + temporaryName, table.columns));
    insertRows(db, table, temporaryName, rows, nowMs);
}

} // namespace sim
