// The server's live side: counters that grow with the clock, sessions that
// come, go and block each other, pipes that hand each reader only new rows,
// and the monitoring switches that guard the tables.

#include "tests/support/SimTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace simtest;
using namespace std::chrono_literals;

namespace {

// Maps each row's key column to its counter column, with positions found by name through
// columnIndex. If a key repeats, the last row's counter wins.
std::map<std::int64_t, std::int64_t> counterBy(const sim::SimResult& result, const std::string& key,
                                               const std::string& counter) {
    std::map<std::int64_t, std::int64_t> values;
    const int k = columnIndex(result, key);
    const int c = columnIndex(result, counter);
    for (const auto& row : result.rows)
        values[row[std::size_t(k)].integer] = row[std::size_t(c)].integer;
    return values;
}

TEST(LiveData, CountersGrowBetweenReadsFiveSecondsApart) {
    const ManualClock clock;
    auto session = openPrivate(clock);
    const struct {
        const char* table;
        const char* key;
        const char* counter;
    } cases[] = {{"monEngine", "EngineNumber", "CPUTime"},
                 {"monEngine", "EngineNumber", "ContextSwitches"},
                 {"monProcessActivity", "SPID", "CPUTime"},
                 {"monProcessActivity", "SPID", "LogicalReads"}};
    // Each table and counter is read twice, five simulated seconds apart. Only keys present in
    // both reads are compared, since sessions can leave between them. No shared key may drop, and
    // at least one must rise.
    for (const auto& c : cases) {
        const std::string select = std::string("select * from master..") + c.table;
        const auto before = counterBy(query(*session, select), c.key, c.counter);
        clock.advance(5s);
        const auto after = counterBy(query(*session, select), c.key, c.counter);
        int grown = 0;
        for (const auto& [key, value] : before)
            if (after.contains(key)) {
                EXPECT_GE(after.at(key), value) << c.table << " " << key;
                grown += after.at(key) > value;
            }
        EXPECT_GT(grown, 0) << c.table << "." << c.counter;
    }
}

TEST(LiveData, GetdateIsTheServersClock) {
    const ManualClock clock;
    auto session = openPrivate(clock);
    // Both readings are fixed-width text, so the string comparison follows time order. The literal
    // below only supplies the expected length of 23 characters.
    const std::string before = query(*session, "select getdate()").rows.at(0).at(0).text;
    clock.advance(3600s);
    const std::string after = query(*session, "select getdate()").rows.at(0).at(0).text;
    EXPECT_LT(before, after);
    EXPECT_EQ(before.size(), std::string("2026-01-01 00:00:00.000").size());
}

TEST(LiveData, SessionsComeGoAndSometimesBlock) {
    const ManualClock clock;
    auto session = openPrivate(clock);
    std::set<std::int64_t> seen;
    std::set<std::int64_t> first;
    bool blocked = false;
    // 60 steps of 20 s cover 20 simulated minutes. Any kpid not present in the first read means a
    // session logged in later, and any nonzero blocked value at any step counts as blocking.
    for (int step = 0; step < 60; ++step) {
        // Spids are reused; the kernel process id tells sessions apart.
        const sim::SimResult result =
            query(*session, "select kpid, blocked from master..sysprocesses where spid > 12");
        std::set<std::int64_t> now;
        for (const auto& row : result.rows) {
            now.insert(row[0].integer);
            blocked = blocked || row[1].integer != 0;
        }
        if (step == 0)
            first = now;
        seen.insert(now.begin(), now.end());
        clock.advance(20s);
    }
    EXPECT_GT(seen.size(), first.size()) << "no session logged in later";
    EXPECT_TRUE(blocked) << "no session was ever blocked";
}

TEST(LiveData, PipeTableHandsEachReaderOnlyRowsItHasNotRead) {
    const ManualClock clock;
    auto reader = openPrivate(clock);
    std::set<std::string> read;
    int total = 0;
    // Eight rounds, 10 s apart, each read the SQL text pipe. A row whose SPID/KPID/BatchID/text
    // key was already seen makes insert return false, which marks a row handed out twice.
    for (int round = 0; round < 8; ++round) {
        clock.advance(10s);
        const sim::SimResult result =
            query(*reader, "select SPID, KPID, BatchID, SQLText from master..monSysSQLText");
        for (const auto& row : result.rows) {
            const std::string key =
                textOf(row[0]) + "/" + textOf(row[1]) + "/" + textOf(row[2]) + "/" + row[3].text;
            EXPECT_TRUE(read.insert(key).second) << "row read twice: " << key;
            ++total;
        }
    }
    EXPECT_GT(total, 0);
}

TEST(LiveData, PipeKeepsNoMoreRowsThanItsMaxMessages) {
    const ManualClock clock;
    auto session = openPrivate(clock);
    // With the limit set to 5 and 300 simulated seconds of activity, the statement pipe may keep
    // at most five rows.
    run(*session, "sp_configure 'statement pipe max messages', 5");
    for (int round = 0; round < 10; ++round) {
        clock.advance(30s);
        query(*session, "select 1");
    }
    EXPECT_LE(query(*session, "select * from master..monSysStatement").rows.size(), 5u);
}

TEST(LiveData, TableWithItsParameterOffFailsNamingItUntilItIsOn) {
    auto session = openPrivate();
    // With the parameter at 0, reading the table fails with 12052, and the message names both the
    // table and the parameter. Setting it back to 1 makes rows readable again.
    run(*session, "sp_configure \"per object statistics active\", 0");
    const sim::SimMessage refused = failure(*session, "select * from master..monProcessActivity");
    EXPECT_EQ(refused.number, 12052);
    EXPECT_NE(refused.text.find("monProcessActivity"), std::string::npos);
    EXPECT_NE(refused.text.find("'per object statistics active'"), std::string::npos);
    run(*session, "sp_configure \"per object statistics active\", 1");
    EXPECT_FALSE(query(*session, "select * from master..monProcessActivity").rows.empty());
}

TEST(LiveData, MonitoringOffRefusesEveryMonitoringTableButTheCatalogue) {
    auto session = openPrivate();
    run(*session, "sp_configure 'enable monitoring', 0");
    // Each of these tables is refused naming itself and 'enable monitoring', while monTables and
    // sysprocesses still answer with rows.
    for (const char* table : {"monEngine", "monProcess", "monSysStatement", "monCachePool"}) {
        const sim::SimMessage refused =
            failure(*session, std::string("select * from master..") + table);
        EXPECT_NE(refused.text.find(table), std::string::npos);
        EXPECT_NE(refused.text.find("'enable monitoring'"), std::string::npos) << table;
    }
    EXPECT_FALSE(query(*session, "select * from master..monTables").rows.empty());
    EXPECT_FALSE(query(*session, "select * from master..sysprocesses").rows.empty());
}

TEST(LiveData, EveryRequiredParameterIsNamedWhenSeveralAreOff) {
    auto session = openPrivate();
    // Both parameters are turned off in one batch. The refusal must name both of them and must not
    // name a parameter this table does not need.
    run(*session, "exec sp_configure 'statement pipe active', 0\n"
                  "exec sp_configure 'statement statistics active', 0");
    const sim::SimMessage refused = failure(*session, "select * from master..monSysStatement");
    EXPECT_NE(refused.text.find("'statement statistics active'"), std::string::npos);
    EXPECT_NE(refused.text.find("'statement pipe active'"), std::string::npos);
    EXPECT_EQ(refused.text.find("'per object statistics active'"), std::string::npos);
}

} // namespace
