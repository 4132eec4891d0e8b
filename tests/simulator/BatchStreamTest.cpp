// A batch read as the engine runs it: what the reader is handed and in which
// order, rows before their statement has finished, stopping, skipping a
// result, and one batch at a time per session.

#include "tests/support/SimTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace simtest;

namespace {

// A cross join of the monitoring catalogue: far more rows than a result may hold.
constexpr const char* kRunaway = "select a.ColumnName from master..monTableColumns a, "
                                 "master..monTableColumns b, master..monTableColumns c";

// Writes down what it is handed, one line per event.
class Recorder : public sim::SimBatchConsumer {
public:
    void message(const sim::SimMessage& message) override {
        events.push_back("message " + message.text);
    }
    void columns(const std::vector<std::string>& names,
                 const std::vector<sim::SimValue::Kind>&) override {
        std::string line = "columns";
        for (const std::string& name : names)
            line += " " + name;
        events.push_back(line);
    }
    // Every row is counted, but only the first three are written down, so a runaway result does
    // not fill events.
    void row(std::vector<sim::SimValue>& values) override {
        ++rows;
        if (rows > 3)
            return;
        std::string line = "row";
        for (const sim::SimValue& value : values)
            line += " " + textOf(value);
        events.push_back(line);
    }
    // rowsAffected is -1 for statements that touch no rows, such as create and print. A return
    // status is appended only when the statement has one.
    void statementEnd(const sim::SimStatementEnd& end) override {
        events.push_back("end " + std::to_string(end.rowsAffected) +
                         (end.returnStatus ? " status " + std::to_string(*end.returnStatus) : ""));
    }
    // With no stop function set, the batch is never asked to stop.
    bool stopRequested() override { return stop && stop(); }

    std::vector<std::string> events;
    long rows = 0;
    std::function<bool()> stop;
};

} // namespace

TEST(BatchStream, HandsOverEachStatementInOrder) {
    auto session = openPrivate();
    Recorder recorder;
    const sim::SimBatchEnd end = session->run(
        "create table tempdb..t (n int, s varchar(10))\n"
        "insert into tempdb..t values (1, 'one')\ninsert into tempdb..t values (2, 'two')\n"
        "print 'between'\nselect n, s from tempdb..t order by n\n"
        "exec sp_configure 'deadlock pipe active'",
        recorder);
    EXPECT_FALSE(end.error);
    EXPECT_FALSE(end.stopped);
    // Only the first nine events, the start of the tenth and the last one are checked, so the rows
    // sp_configure returns are not compared one by one.
    ASSERT_GE(recorder.events.size(), 11u);
    // The create and the print end with -1 rows, each insert ends with 1 and the select with 2.
    // The print's message arrives before its own end.
    const std::vector<std::string> expected = {"end -1",          "end 1",     "end 1",
                                               "message between", "end -1",    "columns n s",
                                               "row 1 one",       "row 2 two", "end 2"};
    EXPECT_EQ(std::vector<std::string>(recorder.events.begin(), recorder.events.begin() + 9),
              expected);
    EXPECT_EQ(recorder.events[9].substr(0, 22), "columns Parameter Name");
    EXPECT_EQ(recorder.events.back(), "end 1 status 0");
}

TEST(BatchStream, AnErrorEndsTheBatchAfterWhatRan) {
    auto session = openPrivate();
    Recorder recorder;
    const sim::SimBatchEnd end =
        session->run("select 1 as a\nselect * from no_such_table\nselect 2 as b", recorder);
    ASSERT_TRUE(end.error);
    EXPECT_EQ(end.error->message().number, 208);
    EXPECT_EQ(end.error->message().line, 2);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"columns a", "row 1", "end 1"}));
}

// Rows reach the reader while the statement still runs: the reader stops a
// result that the engine would refuse once whole, before the refusal comes.
TEST(BatchStream, RowsArriveBeforeTheStatementEnds) {
    auto session = openPrivate();
    Recorder recorder;
    // The reader asks to stop at 1000 rows and exactly 1000 arrive, so the request is heeded
    // before another row is handed over. The session then still answers a new query.
    recorder.stop = [&] { return recorder.rows >= 1000; };
    const sim::SimBatchEnd end = session->run(kRunaway, recorder);
    EXPECT_TRUE(end.stopped);
    EXPECT_FALSE(end.error);
    EXPECT_EQ(recorder.rows, 1000);
    EXPECT_EQ(query(*session, "select 1 as still").rows.size(), 1u);
}

TEST(BatchStream, TheRowLimitStillHolds) {
    auto session = openPrivate();
    Recorder recorder;
    // Without a stop, all 250000 rows reach the reader before the engine raises 3619.
    const sim::SimBatchEnd end = session->run(kRunaway, recorder);
    ASSERT_TRUE(end.error);
    EXPECT_EQ(end.error->message().number, 3619);
    EXPECT_EQ(recorder.rows, 250000) << "the rows before the limit went out as they came";
}

// A statement that works long without a row is stopped from inside its steps.
TEST(BatchStream, AStopReachesAStatementThatHasNoRowsYet) {
    auto session = openPrivate();
    Recorder recorder;
    int asked = 0;
    // stopRequested answers true from its fourth call on. A count(*) over four copies of the
    // catalogue yields no row before then, so the stop has to be asked for inside the statement,
    // and the batch must end within 10 seconds.
    recorder.stop = [&] { return ++asked > 3; };
    const auto started = std::chrono::steady_clock::now();
    const sim::SimBatchEnd end =
        session->run("select count(*) from master..monTableColumns a, master..monTableColumns b, "
                     "master..monTableColumns c, master..monTableColumns d\nselect 2 as later",
                     recorder);
    EXPECT_TRUE(end.stopped);
    EXPECT_FALSE(end.error);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    for (const std::string& event : recorder.events)
        EXPECT_EQ(event.find("later"), std::string::npos) << "nothing runs after a stop";
    EXPECT_EQ(query(*session, "select 1 as still").rows.size(), 1u);
}

TEST(BatchStream, ADroppedResultLetsTheBatchGoOn) {
    auto session = openPrivate();
    const std::unique_ptr<sim::SimBatch> batch = session->start(
        std::string(kRunaway) + "\ncreate table tempdb..after (n int)\nselect 7 as seven");
    Recorder recorder;
    // The loop stops once 10 rows are in. The final total of 11 is those ten plus the one row of
    // select 7, so no more rows of the first result got through after dropResult.
    while (recorder.rows < 10 && batch->advance(recorder)) {
    }
    batch->dropResult();
    while (batch->advance(recorder)) {
    }
    EXPECT_FALSE(batch->end().error);
    ASSERT_GE(recorder.events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(recorder.events.end() - 3, recorder.events.end()),
              (std::vector<std::string>{"end -1", "columns seven", "end 1"}))
        << "no end for the dropped result; the create and the last select ran";
    EXPECT_EQ(recorder.rows, 11);
    EXPECT_EQ(query(*session, "select count(*) from tempdb..after").rows.size(), 1u);
}

TEST(BatchStream, ANewBatchStopsTheOneBefore) {
    auto session = openPrivate();
    const std::unique_ptr<sim::SimBatch> first =
        session->start(std::string(kRunaway) + "\ncreate table tempdb..never (n int)");
    Recorder recorder;
    for (int i = 0; i < 5; ++i)
        first->advance(recorder);
    // Running another query on the session ends the first batch. It then reports stopped, and its
    // create never ran, so the table is unknown (208).
    EXPECT_EQ(query(*session, "select 3 as third").rows.size(), 1u);
    EXPECT_FALSE(first->advance(recorder));
    EXPECT_TRUE(first->end().stopped);
    EXPECT_EQ(failure(*session, "select * from tempdb..never").number, 208);
}
