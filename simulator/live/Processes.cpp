/*
 * Reads and writes the sim_process table that holds the server's processes, and hands out spids
 * and kernel process ids. Every row goes through the one column list kColumns, so readRow's
 * positions and bindProcess's parameter numbers depend on its order. seedSystemTasks fills the
 * fixed low spids; addProcess puts users and clients in the lowest free spid from 13 up, with a
 * kpid derived from a login counter kept in sim_state. removeProcess also releases the processes
 * the removed one blocked, and removeOrphanedClients uses it for clients whose operating-system
 * process has exited.
 */
#include "simulator/live/Processes.h"

#include "simulator/store/StateFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace sim {

namespace {

// User and client spids start here; the system tasks below use spids 2 to 11.
constexpr std::int64_t kFirstUserSpid = 13;
constexpr std::int64_t kFirstKpid = 1376257;
// Kernel process ids stay within 32 bits: the login count wraps after this many.
constexpr std::int64_t kKpidGenerations = 32000;

struct SystemTask {
    std::int64_t spid;
    std::string_view command;
    std::string_view status;
};

constexpr std::array<SystemTask, 10> kSystemTasks{{
    {2, "DEADLOCK TUNE", "sleeping"},
    {3, "ASTC HANDLER", "sleeping"},
    {4, "CHECKPOINT SLEEP", "sleeping"},
    {5, "HK WASH", "sleeping"},
    {6, "HK GC", "sleeping"},
    {7, "HK CHORES", "sleeping"},
    {8, "AUDIT PROCESS", "sleeping"},
    {9, "PORT MANAGER", "sleeping"},
    {10, "NETWORK HANDLER", "sleeping"},
    {11, "LICENSE HEARTBEAT", "sleeping"},
}};

// readRow reads by position and bindProcess binds parameter n to column n, so a column added or
// moved here needs both updated.
const char* const kColumns = "spid, kpid, kind, login, program, host, dbname, cmd, status, "
                             "blocked, blocked_until, login_ms, leave_ms, seed, ospid, sqltext, "
                             "batch";

ProcessKind kindFromName(std::string_view name) {
    if (name == "system")
        return ProcessKind::System;
    if (name == "client")
        return ProcessKind::Client;
    return ProcessKind::User;
}

// Column 14 (ospid) is not read back into ProcessInfo; a NULL in column 15 becomes workItem -1,
// meaning idle.
ProcessInfo readRow(const SqliteDatabase& db, const SqliteStatement& row) {
    ProcessInfo p;
    p.spid = row.integer(0);
    p.kpid = row.integer(1);
    p.kind = kindFromName(row.textView(2));
    p.login = row.text(3);
    p.program = row.text(4);
    p.host = row.text(5);
    p.database = row.text(6);
    p.command = row.text(7);
    p.status = row.text(8);
    p.blockedBy = row.integer(9);
    p.blockedUntilMs = storedMoment(db, row.integer(10));
    p.loginMs = storedMoment(db, row.integer(11));
    p.leaveMs = storedMoment(db, row.integer(12));
    p.seed = row.integer(13);
    p.workItem = row.type(15) == SQLITE_NULL ? -1 : row.integer(15);
    p.batch = row.integer(16);
    return p;
}

void bindProcess(SqliteStatement& statement, const ProcessInfo& p) {
    statement.bind(1, p.spid).bind(2, p.kpid).bind(3, kindName(p.kind)).bind(4, p.login);
    statement.bind(5, p.program).bind(6, p.host).bind(7, p.database).bind(8, p.command);
    statement.bind(9, p.status).bind(10, p.blockedBy).bind(11, p.blockedUntilMs);
    statement.bind(12, p.loginMs).bind(13, p.leaveMs).bind(14, p.seed);
    // Only client rows store the calling program's pid; every other kind stores 0.
    statement.bind(15, std::int64_t(p.kind == ProcessKind::Client ? getpid() : 0));
    if (p.workItem < 0)
        statement.bindNull(16);
    else
        statement.bind(16, p.workItem);
    statement.bind(17, p.batch);
}

// Walks the taken spids in ascending order from 13 and stops at the first gap; e.g. taken 13, 14,
// 16 gives 15, and no taken spids gives 13.
std::int64_t lowestFreeSpid(SqliteDatabase& db) {
    auto query = db.prepare("select spid from sim_process where spid >= ?1 order by spid");
    query.bind(1, kFirstUserSpid);
    std::int64_t candidate = kFirstUserSpid;
    while (query.step() && query.integer(0) == candidate)
        ++candidate;
    return candidate;
}

// Every login gets a kernel process id the server has not handed out before, so
// that a reused spid is told apart from its earlier owner.
std::int64_t newKpid(SqliteDatabase& db, std::int64_t spid) {
    // The counter row is created on first use and increased before it is read, so the first login
    // reads 1.
    db.exec("insert or ignore into sim_state values ('logins', 0)");
    db.exec("update sim_state set value = value + 1 where name = 'logins'");
    auto logins = db.prepare("select value from sim_state where name = 'logins'");
    logins.step();
    // e.g. the 3rd login on spid 15 gets 1376257 + 3 * 65536 + 15 = 1572880; after 32000 logins
    // the multiplier comes back to 0.
    return kFirstKpid + (logins.integer(0) % kKpidGenerations) * 65536 + spid;
}

} // namespace

std::string_view kindName(ProcessKind kind) {
    switch (kind) {
    case ProcessKind::System:
        return "system";
    case ProcessKind::Client:
        return "client";
    case ProcessKind::User:
        break;
    }
    return "user";
}

std::vector<ProcessInfo> readProcesses(SqliteDatabase& db) {
    auto query = db.prepare(std::string("select ") + kColumns + " from sim_process order by spid");
    std::vector<ProcessInfo> processes;
    while (query.step())
        processes.push_back(readRow(db, query));
    return processes;
}

std::optional<ProcessInfo> readProcess(SqliteDatabase& db, std::int64_t spid) {
    auto query =
        db.prepare(std::string("select ") + kColumns + " from sim_process where spid = ?1");
    query.bind(1, spid);
    if (!query.step())
        return std::nullopt;
    return readRow(db, query);
}

void seedSystemTasks(SqliteDatabase& db, std::int64_t nowMs) {
    for (const SystemTask& task : kSystemTasks) {
        ProcessInfo p;
        p.spid = task.spid;
        // System kpids depend only on the spid, e.g. spid 4 gives 262159; all ten stay below
        // kFirstKpid, so they never meet the values newKpid returns.
        p.kpid = 65537 * task.spid + 11;
        p.kind = ProcessKind::System;
        p.database = "master";
        p.command = task.command;
        p.status = task.status;
        p.loginMs = nowMs - kBootLeadMs;
        p.seed = task.spid * 7919;
        auto insert = db.prepare(std::string("insert into sim_process (") + kColumns +
                                 ") values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                                 "?13, ?14, ?15, ?16, ?17)");
        bindProcess(insert, p);
        insert.run();
    }
}

std::int64_t addProcess(SqliteDatabase& db, ProcessInfo process) {
    process.spid = lowestFreeSpid(db);
    // A kpid set by the caller is kept; only 0 asks for a new one.
    if (process.kpid == 0)
        process.kpid = newKpid(db, process.spid);
    auto insert = db.prepare(std::string("insert into sim_process (") + kColumns +
                             ") values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                             "?14, ?15, ?16, ?17)");
    bindProcess(insert, process);
    insert.run();
    return process.spid;
}

void updateProcess(SqliteDatabase& db, const ProcessInfo& process) {
    // coalesce keeps a stored ospid, so an update made from another program sharing the state file
    // does not replace the client's pid with its own.
    auto update = db.prepare(
        "update sim_process set kpid = ?2, kind = ?3, login = ?4, "
        "program = ?5, host = ?6, dbname = ?7, cmd = ?8, status = ?9, "
        "blocked = ?10, blocked_until = ?11, login_ms = ?12, leave_ms = ?13, "
        "seed = ?14, ospid = coalesce(ospid, ?15), sqltext = ?16, batch = ?17 where spid = ?1");
    bindProcess(update, process);
    update.run();
}

// After the row is deleted, every process waiting on this spid is set running again, so no waiter
// points at a spid that may later be reused.
void removeProcess(SqliteDatabase& db, std::int64_t spid) {
    auto erase = db.prepare("delete from sim_process where spid = ?1");
    erase.bind(1, spid).run();
    auto unblock = db.prepare("update sim_process set blocked = 0, status = 'running' "
                              "where blocked = ?1");
    unblock.bind(1, spid).run();
}

// Spids are collected first and removed after the query is done, so rows are not deleted while the
// select is still stepping. Signal 0 only probes; only ESRCH counts as gone, so a process that
// exists but cannot be signalled is kept.
void removeOrphanedClients(SqliteDatabase& db) {
    auto query = db.prepare("select spid, ospid from sim_process where kind = 'client'");
    std::vector<std::int64_t> orphans;
    while (query.step()) {
        const auto ospid = static_cast<pid_t>(query.integer(1));
        if (ospid > 0 && kill(ospid, 0) != 0 && errno == ESRCH)
            orphans.push_back(query.integer(0));
    }
    for (const std::int64_t spid : orphans)
        removeProcess(db, spid);
}

bool isTableParameter(std::string_view column) {
    return column == "SPID" || column == "KPID" || column == "DBID" || column == "ObjectID" ||
           column == "PartitionID" || column == "CacheID" || column == "EngineNumber";
}

} // namespace sim
