// Whatever text arrives, the server answers with an error or a result and
// stays usable: never a crash, a hang or a damaged state file.

#include "tests/support/SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace simtest;

namespace {

TEST(BrokenInput, GivesAnErrorAndLeavesTheServerUsable) {
    auto session = openPrivate();
    // Truncated statements, unclosed quotes and comments, bad arguments, unknown objects and
    // procedures, a write to a monitoring table, division by zero, a failed conversion and raw
    // control bytes must each come back as an error.
    for (const char* text : {"select",
                             "select * from",
                             "select 'unclosed",
                             "/* open comment",
                             "kill",
                             "kill abc",
                             "dbcc",
                             "dbcc stacktrace()",
                             "dbcc checkdb(master)",
                             "sp_configure 1, 2",
                             "exec sp_nosuchproc",
                             "select * from master..nosuch",
                             "update master..monEngine set x = 1",
                             "select 1/0",
                             "select convert(int, 'abc')",
                             "print",
                             "use",
                             "))))",
                             "\x01\x02\xff",
                             "select * from master..monProcess where SPID = "}) {
        const sim::SimBatchOutcome outcome = session->execute(text);
        EXPECT_TRUE(outcome.error) << text;
    }
    // A single row from @@spid afterwards shows the session still works.
    EXPECT_EQ(query(*session, "select @@spid").rows.size(), 1u);
}

TEST(BrokenInput, RunawayCrossJoinEndsWithAnError) {
    auto session = openPrivate();
    const sim::SimMessage refused =
        failure(*session, "select a.ColumnName from master..monTableColumns a, "
                          "master..monTableColumns b, master..monTableColumns c");
    // The three-way join is refused with 3619, and the session answers the next query.
    EXPECT_EQ(refused.number, 3619);
    EXPECT_EQ(query(*session, "select count(*) from master..monTables").rows.size(), 1u);
}

// A value that would grow past 16 MB stops its statement with the server's error, at once and
// whichever way it grows, and never turns into NULL.
TEST(BrokenInput, AValuePastSixteenMegabytesEndsWithAnError) {
    auto session = openPrivate();
    // Each str_replace multiplies by ten: 300 bytes would reach 3 GB in seven steps.
    std::string doubling = "'" + std::string(300, 'a') + "'";
    // After seven wraps the expression would produce 300 × 10^7 = 3,000,000,000 bytes.
    for (int i = 0; i < 7; ++i)
        doubling = "str_replace(" + doubling + ", 'a', 'aaaaaaaaaa')";
    // 17 × 1024 × 1024 = 17,825,792 bytes, a literal already past 16 MB before any function runs
    // on it.
    const std::string huge = "'" + std::string(17 * 1024 * 1024, 'h') + "'";
    for (const std::string& batch :
         {"select char_length(" + doubling + ")", "select char_length(" + huge + ")",
          "select char_length(" + huge + " + 'x')", "print " + huge}) {
        // The nested replace, the bare literal, a concatenation with the literal and a print of it
        // all stop with 3620.
        EXPECT_EQ(failure(*session, batch).number, 3620) << batch.substr(0, 60);
    }
    // A 15 MB literal of 15,728,640 bytes stays under the limit, and its length comes back as a
    // number.
    const std::string big = "'" + std::string(15 * 1024 * 1024, 'b') + "'";
    EXPECT_EQ(query(*session, "select char_length(" + big + ")").rows.at(0).at(0).integer,
              15 * 1024 * 1024);
}

// The server's overflow error, where SQLite would answer with its own text or "inf".
TEST(BrokenInput, ArithmeticPastTheLimitsIsTheServersOverflow) {
    auto session = openPrivate();
    // -9223372036854775807 - 1 is the smallest 64-bit integer, and neither its absolute value nor
    // its negation can be held. The products, sums, differences and the division by 0.1 all pass
    // the largest double. The sum of the largest 64-bit integer overflows as soon as a second row
    // is added.
    for (const char* batch :
         {"select abs(-9223372036854775807 - 1)", "select -(-9223372036854775807 - 1)",
          "select 1e308 * 10", "select -1e308 * 10", "select 1e308 + 1e308",
          "select 1e308 - -1e308", "select 1e308 / 0.1", "select convert(float, 1e308) * 10",
          "select sum(9223372036854775807) from master..monTables"}) {
        EXPECT_EQ(failure(*session, batch).number, 3606) << batch;
    }
    // These are the edges that still fit. Negating -9223372036854775807 gives the largest 64-bit
    // integer, and 1e300 * 10 - 1e301 stays finite, with its rounding leftover far below 1e290.
    const sim::SimResult fine =
        query(*session, "select -(-9223372036854775807), abs(-5), -2.5, 1e300 * 10 - 1e301");
    EXPECT_EQ(textOf(fine.rows.at(0).at(0)), "9223372036854775807");
    EXPECT_EQ(textOf(fine.rows.at(0).at(1)), "5");
    EXPECT_EQ(fine.rows.at(0).at(2).real, -2.5);
    EXPECT_LT(std::abs(fine.rows.at(0).at(3).real), 1e290);
}

TEST(BrokenInput, ANegativeTypeSizeAndAnEmptyLoginNameAreRefused) {
    auto session = openPrivate();
    // A negative scale or length in a type is refused as 102. An empty login name for sp_addlogin
    // is refused as 17231, and opening a session with an empty login throws SimError.
    EXPECT_EQ(failure(*session, "select convert(numeric(10,-1), 5)").number, 102);
    EXPECT_EQ(failure(*session, "select convert(varchar(-3), 5)").number, 102);
    EXPECT_EQ(failure(*session, "create table tempdb..t (a numeric(10,-1))").number, 102);
    EXPECT_EQ(failure(*session, "sp_addlogin '', 'secret'").number, 17231);
    EXPECT_THROW(sim::SimSession::open("sim::memory:", "", ""), sim::SimError);
    // numeric(10,2) rounds 5.125 up to 5.13.
    EXPECT_EQ(query(*session, "select convert(numeric(10,2), 5.125)").rows.at(0).at(0).real, 5.13);
}

// Batches stitched from the words the server knows, in random order: most
// are nonsense, some are valid; every one must come back.
TEST(BrokenInput, RandomWordSoupNeverBreaksTheServer) {
    // Keywords, monitoring tables, literals (one of them too large for 64 bits), operators, go and
    // ; mixed at random, so some batches parse and most do not.
    static const std::vector<std::string> words = {"select",
                                                   "*",
                                                   "from",
                                                   "master..monProcess",
                                                   "master..monSysStatement",
                                                   "where",
                                                   "SPID",
                                                   "=",
                                                   "1",
                                                   "'x'",
                                                   "\"y\"",
                                                   "(",
                                                   ")",
                                                   ",",
                                                   "and",
                                                   "or",
                                                   "not",
                                                   "in",
                                                   "like",
                                                   "between",
                                                   "group",
                                                   "by",
                                                   "order",
                                                   "having",
                                                   "count(*)",
                                                   "getdate()",
                                                   "convert",
                                                   "int",
                                                   "@@spid",
                                                   "kill",
                                                   "dbcc",
                                                   "traceon",
                                                   "stacktrace",
                                                   "sp_configure",
                                                   "exec",
                                                   "sp_showplan",
                                                   "null",
                                                   "use",
                                                   "tempdb",
                                                   "set",
                                                   "print",
                                                   "insert",
                                                   "into",
                                                   "values",
                                                   "update",
                                                   "delete",
                                                   "create",
                                                   "table",
                                                   "drop",
                                                   "tempdb..t",
                                                   "union",
                                                   "distinct",
                                                   "top",
                                                   "case",
                                                   "when",
                                                   "then",
                                                   "else",
                                                   "end",
                                                   "+",
                                                   "-",
                                                   "/",
                                                   "&",
                                                   "0",
                                                   "-1",
                                                   "99999999999999999999",
                                                   "go",
                                                   ";"};
    ScratchDirectory dir;
    // The session runs on a state file in a scratch directory, so every batch works against stored
    // state.
    auto session = sim::SimSession::open("sim:" + dir.file("soup.asesim"), "sa", "");
    // A fixed seed replays the same 3000 batches on every run.
    std::mt19937 random(20261211);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    // Each batch is one to twelve words, each followed by a space.
    std::uniform_int_distribution<int> length(1, 12);
    for (int batch = 0; batch < 3000; ++batch) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += words[pick(random)] + " ";
        // The outcome is ignored: each call only has to return.
        session->execute(text);
    }
    // After the soup, @@spid still matches the session's own spid.
    EXPECT_EQ(query(*session, "select @@spid").rows.at(0).at(0).integer, session->spid());
}

} // namespace
