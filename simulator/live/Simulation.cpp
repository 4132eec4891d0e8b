/*
 * Advances the simulated server in steps of at least a second and records what its processes do in
 * the pipe tables. advanceServer checks the stored tick time and, inside a transaction, calls
 * simulateStep. simulateStep removes users whose time is up, lets each free user finish its
 * statement or pick new work, sets and clears lock blocks, writes the rows back and logs in users
 * until the wanted count is met. Finished statements, deadlocks and client batches become
 * pipe-table rows built from processFacts. Random draws are seeded from the step time.
 */
#include "simulator/live/Simulation.h"

#include "simulator/live/PipeTables.h"
#include "simulator/live/ProcessReports.h"
#include "simulator/live/Workload.h"
#include "simulator/store/StateFile.h"
#include "simulator/system/Catalogue.h"

#include <algorithm>
#include <random>
#include <set>

namespace sim {

namespace {

constexpr std::int64_t kTickMs = 1000;
// After a long pause the history is not replayed second by second.
constexpr std::int64_t kLongestStepMs = 120000;
constexpr std::size_t kLongestCapturedText = 2048;
constexpr std::int64_t kLockWaitEvent = 150;
constexpr std::int64_t kClientWaitEvent = 250;
constexpr std::int64_t kSystemTaskWaitEvent = 61;

using Random = std::mt19937_64;

bool chance(Random& random, double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < probability;
}

std::int64_t between(Random& random, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

// A missing name reads as 0, so with no stored tick a step is due at once.
std::int64_t stateMoment(SqliteDatabase& db, const char* name) {
    auto query = db.prepare("select value from sim_state where name = ?1");
    query.bind(1, name);
    return query.step() ? storedMoment(db, query.integer(0)) : 0;
}

void setStateValue(SqliteDatabase& db, const char* name, std::int64_t value) {
    auto update = db.prepare("insert or replace into sim_state values (?1, ?2)");
    update.bind(1, name).bind(2, value).run();
}

// How many simulated users are on at a moment: it drifts over the hour.
std::int64_t wantedUsers(std::int64_t nowMs) {
    // e.g. at 1,000,000 ms: 1000000 / 240000 = 4, 4 % 5 = 4, so 8 users; the count cycles through
    // 4..8 every 20 minutes.
    return 4 + (nowMs / 240000) % 5;
}

// With chance 0.35 the session goes idle; otherwise it takes a random work item, that item's
// command and database, and starts a new batch.
void chooseWork(ProcessInfo& p, Random& random) {
    if (chance(random, 0.35)) {
        p.workItem = -1;
        p.command = "AWAITING COMMAND";
        p.status = "recv sleep";
        return;
    }
    p.workItem = between(random, 0, std::int64_t(workload().size()) - 1);
    const WorkItem& item = workItem(std::size_t(p.workItem));
    p.command = std::string(item.command);
    p.database = std::string(item.database);
    p.status = chance(random, 0.5) ? "running" : "runnable";
    ++p.batch;
}

ProcessInfo newUser(Random& random, std::int64_t nowMs) {
    const auto& profiles = userProfiles();
    const UserProfile& profile =
        profiles[std::size_t(between(random, 0, std::int64_t(profiles.size()) - 1))];
    ProcessInfo p;
    p.kind = ProcessKind::User;
    p.login = std::string(profile.login);
    p.program = std::string(profile.program);
    p.host = std::string(profile.host);
    p.database = "sales";
    p.loginMs = nowMs;
    p.leaveMs = nowMs + between(random, 30000, 900000);
    // Shifted right so the seed stays non-negative as an int64.
    p.seed = std::int64_t(random() >> 1);
    chooseWork(p, random);
    return p;
}

void addDeadlock(SqliteDatabase& db, const ProcessInfo& victim, const ProcessInfo& holder,
                 std::int64_t nowMs) {
    const MonTableDef* table = findMonitoringTable("monDeadLock");
    // Clamped to 0 so a holder without work still indexes the workload for the object name.
    const WorkItem& item = workItem(std::size_t(std::max<std::int64_t>(holder.workItem, 0)));
    RowFacts facts = processFacts(holder, nowMs);
    // The id is the time in seconds modulo 100000, so it repeats after 100000 seconds.
    facts.values = {{"DeadlockID", integerValue(nowMs / 1000 % 100000)},
                    {"VictimKPID", integerValue(victim.kpid)},
                    {"ResolveTime", timeValue(nowMs)},
                    {"HeldSPID", integerValue(holder.spid)},
                    {"HeldKPID", integerValue(holder.kpid)},
                    {"WaitSPID", integerValue(victim.spid)},
                    {"WaitKPID", integerValue(victim.kpid)},
                    {"ObjectName", textValue(std::string(item.table))},
                    {"HeldUserName", textValue(holder.login)},
                    {"HeldApplName", textValue(holder.program)},
                    {"HeldCommand", textValue(holder.command)},
                    {"HeldLockType", textValue("exclusive row")},
                    {"WaitUserName", textValue(victim.login)},
                    {"WaitLockType", textValue("update row")}};
    appendPipeRow(db, *table, facts, nowMs);
    // The victim also gets an error-log row, built from its own facts rather than the holder's.
    RowFacts log = processFacts(victim, nowMs);
    log.values["ErrorNumber"] = integerValue(1205);
    log.values["Severity"] = integerValue(13);
    log.values["State"] = integerValue(1);
    log.values["Time"] = timeValue(nowMs);
    log.values["ErrorMessage"] =
        textValue("Your server command (family id #0, process id #" + std::to_string(victim.spid) +
                  ") encountered a deadlock situation. Please re-run your command.");
    appendPipeRow(db, *findMonitoringTable("monErrorLog"), log, nowMs);
}

void updateBlocks(SqliteDatabase& db, std::vector<ProcessInfo>& users, Random& random,
                  std::int64_t nowMs) {
    // Expired blocks are lifted before new ones are chosen, so a freed process can be picked again
    // in the same step.
    for (ProcessInfo& p : users)
        if (p.blockedBy != 0 && p.blockedUntilMs <= nowMs) {
            p.blockedBy = 0;
            p.status = "running";
        }
    std::vector<ProcessInfo*> busy;
    for (ProcessInfo& p : users)
        if (p.workItem >= 0 && p.blockedBy == 0)
            busy.push_back(&p);
    // A new block needs two busy, unblocked processes and then happens with chance 0.2; after
    // shuffling, the first two become waiter and holder, and one new block in ten is also logged
    // as a deadlock.
    if (busy.size() < 2 || !chance(random, 0.2))
        return;
    std::shuffle(busy.begin(), busy.end(), random);
    ProcessInfo& waiter = *busy[0];
    const ProcessInfo& holder = *busy[1];
    waiter.blockedBy = holder.spid;
    waiter.blockedUntilMs = nowMs + between(random, 5000, 40000);
    waiter.status = "lock sleep";
    if (chance(random, 0.1))
        addDeadlock(db, waiter, holder, nowMs);
}

void addFinishedStatement(SqliteDatabase& db, const ProcessInfo& p, Random& random,
                          std::int64_t nowMs) {
    const WorkItem& item = workItem(std::size_t(std::max<std::int64_t>(p.workItem, 0)));
    // The statement gets a start 5 ms to 4 s before now and low activity, so its invented counters
    // stay small.
    const std::int64_t startMs = nowMs - between(random, 5, 4000);
    RowFacts facts = processFacts(p, nowMs);
    facts.startMs = startMs;
    facts.activity = 0.05;
    facts.values["BatchID"] = integerValue(p.batch);
    facts.values["LineNumber"] = integerValue(1);
    facts.values["StartTime"] = timeValue(startMs);
    facts.values["EndTime"] = timeValue(nowMs);
    facts.values["RowsAffected"] = integerValue(between(random, 0, 250));
    facts.values["ErrorStatus"] = integerValue(0);
    facts.values["SequenceInBatch"] = integerValue(1);
    facts.values["SQLText"] = textValue(std::string(item.sql));
    appendPipeRow(db, *findMonitoringTable("monSysStatement"), facts, nowMs);
    appendPipeRow(db, *findMonitoringTable("monSysSQLText"), facts, nowMs);
    // Each plan line becomes its own monSysPlanText row numbered from 1; the other facts are
    // shared, so every line carries the statement's batch and times.
    std::int64_t sequence = 0;
    for (const std::string& line : planLines(item)) {
        facts.values["SequenceNumber"] = integerValue(++sequence);
        facts.values["PlanText"] = textValue(line);
        appendPipeRow(db, *findMonitoringTable("monSysPlanText"), facts, nowMs);
    }
}

void simulateStep(SqliteDatabase& db, std::int64_t fromMs, std::int64_t nowMs) {
    // Seeded from the step's end time, so the draws depend only on nowMs.
    Random random(mix(std::uint64_t(nowMs)));
    std::vector<ProcessInfo> users;
    std::set<std::int64_t> gone;
    for (ProcessInfo& p : readProcesses(db)) {
        if (p.kind != ProcessKind::User)
            continue;
        // removeProcess clears blocked in the table, but the copies already read into users still
        // hold the old blockedBy and would write it back; the loop below moves their unblock time
        // to now so updateBlocks clears them.
        if (p.leaveMs <= nowMs) {
            removeProcess(db, p.spid);
            gone.insert(p.spid);
        } else {
            users.push_back(std::move(p));
        }
    }
    // A session that left releases whoever waited for it.
    for (ProcessInfo& p : users)
        if (gone.contains(p.blockedBy))
            p.blockedUntilMs = nowMs;
    // The step length, at most 120 s after advanceServer's cap; each chance scales with it and
    // stops at 1, e.g. a 2 s step finishes a running statement with chance 0.8.
    const double seconds = double(nowMs - fromMs) / 1000.0;
    for (ProcessInfo& p : users) {
        // Blocked users neither finish nor start work in this step.
        if (p.blockedBy != 0)
            continue;
        // A finished statement is followed by the next one, or by a pause.
        if (p.workItem >= 0 && chance(random, std::min(1.0, seconds * 0.4))) {
            addFinishedStatement(db, p, random, nowMs);
            chooseWork(p, random);
        } else if (p.workItem < 0 && chance(random, std::min(1.0, seconds * 0.25))) {
            chooseWork(p, random);
        }
    }
    // Blocks are chosen after the work changes, so a user that just went idle cannot become waiter
    // or holder.
    updateBlocks(db, users, random, nowMs);
    for (const ProcessInfo& p : users)
        updateProcess(db, p);
    // Users are only added here; when the wanted count falls, extra users leave only as their
    // leaveMs passes.
    for (auto count = std::int64_t(users.size()); count < wantedUsers(nowMs); ++count)
        addProcess(db, newUser(random, nowMs));
}

// What the process waits for now; 0 while it runs.
std::int64_t waitEventOf(const ProcessInfo& p) {
    if (p.kind == ProcessKind::System)
        return kSystemTaskWaitEvent;
    if (p.blockedBy != 0)
        return kLockWaitEvent;
    return p.workItem < 0 ? kClientWaitEvent : 0;
}

} // namespace

// System tasks grow their counters at a fifth of a user's pace. ServerUserID is derived from the
// seed for every kind except system tasks, and EngineNumber is the spid's parity.
RowFacts processFacts(const ProcessInfo& p, std::int64_t nowMs) {
    RowFacts facts;
    facts.seed = std::uint64_t(p.seed);
    facts.startMs = p.loginMs;
    facts.activity = p.kind == ProcessKind::User ? 1.0 : 0.2;
    const int dbid = databaseId(p.database);
    facts.values = {
        {"SPID", integerValue(p.spid)},
        {"KPID", integerValue(p.kpid)},
        {"FamilyID", integerValue(0)},
        {"ServerUserID", integerValue(p.kind == ProcessKind::System ? 0 : 1 + p.seed % 40)},
        {"DBID", integerValue(dbid)},
        {"DBName", textValue(p.database)},
        {"Login", textValue(p.login)},
        {"Application", textValue(p.program)},
        {"HostName", textValue(p.host)},
        {"ClientHost", textValue(p.host)},
        {"Command", textValue(p.command)},
        {"BlockingSPID", integerValue(p.blockedBy)},
        {"WaitEventID", integerValue(waitEventOf(p))},
        {"SecondsConnected", integerValue(std::max<std::int64_t>(0, nowMs - p.loginMs) / 1000)},
        {"SecondsWaiting",
         integerValue(p.blockedBy ? std::max<std::int64_t>(0, p.blockedUntilMs - nowMs) / 1000
                                  : 0)},
        {"BatchID", integerValue(p.batch)},
        {"EngineNumber", integerValue(p.spid % 2)},
        {"Priority", textValue("MEDIUM")},
        {"ExecutionClass", textValue("EC2")},
        {"EngineGroupName", textValue("ANYENGINE")},
        {"NumChildren", integerValue(0)},
        {"NetworkPacketSize", integerValue(2048)},
        {"ProcedureID", integerValue(0)},
    };
    return facts;
}

void advanceServer(SqliteDatabase& db, std::int64_t nowMs) {
    // Checked once before the transaction to skip the work cheaply, then again inside it, since
    // another program sharing the state file may have stepped in between.
    if (nowMs - stateMoment(db, "tick_ms") < kTickMs)
        return;
    SqliteTransaction transaction(db);
    const std::int64_t lastMs = stateMoment(db, "tick_ms");
    if (nowMs - lastMs < kTickMs)
        return;
    // After a long pause the step starts at most 120 s back, e.g. a last tick 10 minutes ago still
    // gives a 120 s step.
    simulateStep(db, std::max(lastMs, nowMs - kLongestStepMs), nowMs);
    setStateValue(db, "tick_ms", nowMs);
    transaction.commit();
}

void recordClientBatch(SqliteDatabase& db, const ProcessInfo& client, const std::string& text,
                       std::int64_t nowMs) {
    RowFacts facts = processFacts(client, nowMs);
    // A start time of now and activity 0 leave each invented counter of the row at its hash
    // remainder, 0 to 6.
    facts.startMs = nowMs;
    facts.activity = 0.0;
    facts.values["SequenceInBatch"] = integerValue(1);
    // Text longer than 2048 characters is cut to its first 2048.
    facts.values["SQLText"] = textValue(text.substr(0, kLongestCapturedText));
    appendPipeRow(db, *findMonitoringTable("monSysSQLText"), facts, nowMs);
}

} // namespace sim
