// The counters of a busy server as a DBA meets them: 32-bit counters that wrap,
// spids that come back as new sessions, time kept in seconds that add up, idle
// sessions waiting for their clients, and a catalogue that says which columns
// accumulate.

#include "tests/support/SimTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace simtest;
using namespace std::chrono_literals;

namespace {

// 2^31 = 2,147,483,648. The fast counters stay between 0 and 2,147,483,647 and wrap back to 0.
constexpr std::int64_t kCounterModulus = std::int64_t(1) << 31;

std::int64_t single(sim::SimSession& session, const std::string& select) {
    const sim::SimResult result = query(session, select);
    EXPECT_EQ(result.rows.size(), 1u) << select;
    // Records a failure unless exactly one row comes back, and gives 0 when there is no row.
    return result.rows.empty() ? 0 : result.rows[0][0].integer;
}

TEST(BusyServer, FastCountersWrapFromTheLargest32BitValueToZero) {
    const struct {
        const char* select;
        std::int64_t perTwentySeconds; // what the counter gains between two reads
    } counters[] = {
        {"select BytesSent from master..monNetworkIO", 250'000'000},
        {"select LogicalReads from master..monDataCache where CacheID = 0", 178'000'000},
    };
    // BytesSent gains 250,000,000 per 20 s, so thirty reads add 7,500,000,000, more than three
    // times the modulus.
    for (const auto& counter : counters) {
        const ManualClock clock;
        // Each counter gets its own session on a ManualClock that the loop moves in 20 s steps.
        auto session = openPrivate(clock);
        std::int64_t previous = single(*session, counter.select);
        int wraps = 0;
        for (int read = 0; read < 30; ++read) {
            clock.advance(20s);
            const std::int64_t now = single(*session, counter.select);
            ASSERT_GE(now, 0) << counter.select;
            ASSERT_LT(now, kCounterModulus) << counter.select;
            wraps += now < previous;
            // Across the wrap the counter has gained as much as in any other 20 seconds.
            const std::int64_t gained = (now - previous + kCounterModulus) % kCounterModulus;
            EXPECT_NEAR(double(gained), double(counter.perTwentySeconds), 2.0) << counter.select;
            previous = now;
        }
        EXPECT_GE(wraps, 1) << counter.select << " never wrapped in ten minutes";
    }
}

TEST(BusyServer, AReusedSpidIsANewSessionWithANewKpidAndCountersNearZero) {
    const ManualClock clock;
    auto session = openPrivate(clock);
    std::map<std::int64_t, std::int64_t> kpidOfSpid;
    std::set<std::int64_t> kpidsSeen;
    int reused = 0;
    // Polls every 5 s, at most 400 times, until three spids have shown a new KPID.
    for (int step = 0; step < 400 && reused < 3; ++step) {
        clock.advance(5s);
        const sim::SimResult result =
            query(*session, "select a.SPID, a.KPID, a.LogicalReads, a.CPUTime, p.SecondsConnected "
                            "from master..monProcessActivity a, master..monProcess p "
                            "where a.SPID = p.SPID and a.SPID > 12");
        for (const auto& row : result.rows) {
            const std::int64_t spid = row[0].integer;
            const std::int64_t kpid = row[1].integer;
            const auto known = kpidOfSpid.find(spid);
            // A spid whose KPID changed is a new session. Its KPID must never have been seen
            // before, it has been connected for no longer than one 5 s poll, and its LogicalReads
            // and CPUTime are still small.
            if (known != kpidOfSpid.end() && known->second != kpid) {
                ++reused;
                EXPECT_FALSE(kpidsSeen.contains(kpid)) << "kpid " << kpid << " handed out twice";
                EXPECT_LE(row[4].integer, 5) << "spid " << spid;
                EXPECT_LT(row[2].integer, 1000) << "LogicalReads of a new session on spid " << spid;
                EXPECT_LT(row[3].integer, 500) << "CPUTime of a new session on spid " << spid;
            }
            kpidOfSpid[spid] = kpid;
            kpidsSeen.insert(kpid);
        }
    }
    EXPECT_GE(reused, 3) << "spids were not reused";
}

TEST(BusyServer, EngineSecondsAddUpToTheTimeOnline) {
    const ManualClock clock;
    auto session = openPrivate(clock);
    const std::string select = "select CPUTime, UserCPUTime, SystemCPUTime, IdleCPUTime, "
                               "datediff(ss, StartTime, getdate()) from master..monEngine";
    std::vector<std::int64_t> onlineBefore;
    for (const auto& row : query(*session, select).rows)
        onlineBefore.push_back(row[0].integer + row[3].integer);
    clock.advance(100s);
    const sim::SimResult after = query(*session, select);
    ASSERT_EQ(after.rows.size(), onlineBefore.size());
    // The server reports two engines.
    ASSERT_EQ(after.rows.size(), 2u);
    for (std::size_t engine = 0; engine < after.rows.size(); ++engine) {
        const auto& row = after.rows[engine];
        const std::int64_t busy = row[0].integer;
        EXPECT_EQ(row[1].integer + row[2].integer, busy) << "user plus system time";
        EXPECT_NEAR(double(busy + row[3].integer), double(row[4].integer), 1.0)
            << "busy plus idle against the seconds since the engine started";
        // For each engine, CPUTime is user plus system time, and busy plus idle matches the
        // seconds since StartTime to within 1. The 100 s advance adds exactly 100 to busy plus
        // idle.
        EXPECT_EQ(busy + row[3].integer - onlineBefore[engine], 100);
        EXPECT_GT(busy, 0);
        EXPECT_GT(row[3].integer, busy) << "a demo server idles more than it works";
    }
}

TEST(BusyServer, ServerWaitsAreSecondsOfTaskTimeMostlySpentWaitingForClients) {
    const ManualClock clock;
    auto session = openPrivate(clock);
    const std::string select = "select WaitEventID, WaitTime, Waits from master..monSysWaits";
    std::map<std::int64_t, std::int64_t> before;
    // WaitTime for each wait event before the clock moves. The later before.at fails for an event
    // that was not listed here.
    for (const auto& row : query(*session, select).rows)
        before[row[0].integer] = row[1].integer;
    clock.advance(100s);
    const std::int64_t tasks = single(*session, "select count(*) from master..sysprocesses");
    std::int64_t waited = 0;
    std::int64_t longest = 0;
    std::int64_t longestEvent = 0;
    for (const auto& row : query(*session, select).rows) {
        const std::int64_t grown = row[1].integer - before.at(row[0].integer);
        waited += grown;
        EXPECT_GT(row[2].integer, 0) << "event " << row[0].integer;
        if (row[1].integer > longest) {
            longest = row[1].integer;
            longestEvent = row[0].integer;
        }
    }
    // Seconds, not milliseconds: no more waiting than the tasks there are.
    EXPECT_GE(waited, 100);
    // With 20 tasks, for example, the growth must lie between 100 and 2,000.
    EXPECT_LE(waited, tasks * 100);
    // The event with the largest total WaitTime is 250, described as waiting for incoming network
    // data, and every session awaiting a command waits on it.
    EXPECT_EQ(longestEvent, 250);
    EXPECT_EQ(query(*session, "select Description from master..monWaitEventInfo "
                              "where WaitEventID = 250")
                  .rows.at(0)
                  .at(0)
                  .text,
              "waiting for incoming network data");
    for (const auto& row : query(*session, "select WaitEventID from master..monProcess "
                                           "where Command = 'AWAITING COMMAND'")
                               .rows)
        EXPECT_EQ(row[0].integer, 250);
}

TEST(BusyServer, IndicatorsFlagTheCumulativeCountersOnly) {
    auto session = openPrivate();
    std::set<std::string> flagged;
    // Bit 1 of Indicators marks a column as cumulative, and flagged collects those columns as
    // Table.Column.
    for (const auto& row : query(*session, "select TableName, ColumnName from "
                                           "master..monTableColumns where Indicators & 1 = 1")
                               .rows)
        flagged.insert(row[0].text + "." + row[1].text);
    for (const char* counter :
         {"monEngine.CPUTime", "monEngine.IdleCPUTime", "monSysWaits.WaitTime", "monSysWaits.Waits",
          "monNetworkIO.BytesSent", "monOpenObjectActivity.LogicalReads",
          "monProcessActivity.CPUTime", "monDataCache.CacheSearches"})
        EXPECT_TRUE(flagged.contains(counter)) << counter;
    // Identifiers, state values and per-lock or per-statement figures are not flagged, even where
    // a column of the same name in another table is.
    for (const char* other :
         {"monProcess.SPID", "monProcess.KPID", "monProcess.SecondsConnected", "monState.StartDate",
          "monState.Connections", "monOpenObjectActivity.IndexID", "monLocks.WaitTime",
          "monSysStatement.LogicalReads", "monDataCache.CacheName"})
        EXPECT_FALSE(flagged.contains(other)) << other;
}

TEST(BusyServer, StateTellsWhenTheServerStartedAndItsCountersWereCleared) {
    auto session = openPrivate();
    const sim::SimResult state =
        query(*session, "select StartDate, CountersCleared, DaysRunning from master..monState");
    ASSERT_EQ(state.rows.size(), 1u);
    const sim::SimResult engine =
        query(*session, "select StartTime from master..monEngine where EngineNumber = 0");
    // StartDate equals engine 0's StartTime. CountersCleared, a DateTime, is not earlier than
    // StartDate when the two are compared as text.
    EXPECT_EQ(state.rows[0][0].text, engine.rows.at(0).at(0).text);
    EXPECT_EQ(state.rows[0][1].kind, sim::SimValue::Kind::DateTime);
    EXPECT_LE(state.rows[0][0].text, state.rows[0][1].text);
    EXPECT_EQ(state.rows[0][2].integer, 2);
}

TEST(BusyServer, ObjectActivityHasARowForEachTableAndOneForEachOfItsIndexes) {
    auto session = openPrivate();
    std::map<std::string, std::set<std::int64_t>> indexesOf;
    std::set<std::pair<std::int64_t, std::int64_t>> keys;
    for (const auto& row : query(*session, "select ObjectID, ObjectName, IndexID from "
                                           "master..monOpenObjectActivity")
                               .rows) {
        // Each (ObjectID, IndexID) pair may appear only once, and every table needs an IndexID 0
        // row for its data beside one row per index.
        EXPECT_TRUE(keys.insert({row[0].integer, row[2].integer}).second)
            << row[1].text << " index " << row[2].integer << " listed twice";
        indexesOf[row[1].text].insert(row[2].integer);
    }
    for (const auto& [table, indexes] : indexesOf)
        EXPECT_TRUE(indexes.contains(0)) << table << " has no row for its data";
    // orders has its data row plus indexes 2 and 3, and order_lines has its data row plus index 2.
    EXPECT_EQ(indexesOf.at("orders"), (std::set<std::int64_t>{0, 2, 3}));
    EXPECT_EQ(indexesOf.at("order_lines"), (std::set<std::int64_t>{0, 2}));
}

} // namespace
