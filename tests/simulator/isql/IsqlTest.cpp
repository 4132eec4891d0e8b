// The isql stand-in: its command line, its batches and its output, and the
// whole program run from a shell as the process actions start it.

#include "tests/support/SimTestSupport.h"

#include "simulator/isql/IsqlOptions.h"
#include "simulator/isql/IsqlReport.h"
#include "simulator/isql/IsqlRun.h"
#include "simulator/isql/IsqlScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace simtest;

namespace {

// Reads the whole file into a string; a file that cannot be opened gives an empty string, so the
// searches that follow fail instead of crashing.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "-P" followed directly by another option gives an empty password, while "-P pw" takes the next
// word; other values may be glued to their letter ("-Usa", "-w200") or given as the next word.
TEST(IsqlOptions, ValuesGluedOrSeparateAndAnEmptyPassword) {
    const auto glued = isql::parseOptions(
        {"-Usa", "-P", "-Ssim:/tmp/x.asesim", "-i", "/tmp/s.sql", "-o", "/tmp/s.res", "-w", "321"});
    // options is empty when the command line is refused, and error is streamed to say why.
    ASSERT_TRUE(glued.options) << glued.error;
    EXPECT_EQ(glued.options->user, "sa");
    EXPECT_EQ(glued.options->password, "");
    EXPECT_EQ(glued.options->server, "sim:/tmp/x.asesim");
    EXPECT_EQ(glued.options->width, 321);
    // -X and -J utf8 are accepted here without disturbing the fields checked below.
    const auto separate = isql::parseOptions({"-U", "bob", "-P", "pw", "-S", "sim:X", "-i", "in",
                                              "-o", "out", "-X", "-J", "utf8", "-w200"});
    ASSERT_TRUE(separate.options) << separate.error;
    EXPECT_EQ(separate.options->password, "pw");
    EXPECT_EQ(separate.options->width, 200);
}

TEST(IsqlOptions, MissingOrBadOptionsAreRefused) {
    // Each case lacks one required option or carries a bad value: a non-numeric width, or a word
    // that belongs to no option.
    const std::vector<std::vector<std::string>> cases = {
        {"-Usa", "-Ssim:X", "-i", "in", "-o", "out"}, // no -P
        {"-Usa", "-P", "-i", "in", "-o", "out"},      // no -S
        {"-Usa", "-P", "-Ssim:X", "-o", "out"},       // no -i
        {"-Usa", "-P", "-Ssim:X", "-i", "in", "-o", "out", "-w", "wide"},
        {"-Usa", "-P", "-Ssim:X", "-i", "in", "-o", "out", "stray"},
    };
    for (const auto& arguments : cases)
        EXPECT_FALSE(isql::parseOptions(arguments).options) << arguments.back();
    std::ostringstream diagnostics;
    // A refused command line makes runIsql return 1 and write a usage line to the diagnostics
    // stream.
    EXPECT_EQ(isql::runIsql({"-Usa"}, diagnostics), 1);
    EXPECT_NE(diagnostics.str().find("usage: farrowdale-isql"), std::string::npos);
}

TEST(IsqlScript, GoLinesSeparateBatches) {
    // Carriage returns are dropped, and each line holding only the terminator ends a batch without
    // becoming part of it.
    EXPECT_EQ(
        isql::splitBatches("dbcc traceon (3604)\r\ngo\r\ndbcc stacktrace(12)\r\ngo\r\n", "go"),
        (std::vector<std::string>{"dbcc traceon (3604)\n", "dbcc stacktrace(12)\n"}));
    // The terminator matches in any case and with surrounding spaces; the blank line between the
    // two terminators would be a batch of only "\n", which is dropped, and text after the last
    // terminator still forms a batch.
    EXPECT_EQ(isql::splitBatches("select 1\n  GO  \n\ngo\nselect 2\n", "go"),
              (std::vector<std::string>{"select 1\n", "select 2\n"}));
    // The terminator counts only as a whole line: inside a string or as the start of a longer word
    // it stays in the batch.
    EXPECT_EQ(isql::splitBatches("select 'go'\ngone\n", "go"),
              (std::vector<std::string>{"select 'go'\ngone\n"}));
    // An editor's byte-order mark is no part of the first statement, nor of a lone "go".
    EXPECT_EQ(isql::splitBatches("\xEF\xBB\xBFselect 1\r\ngo\r\n", "go"),
              (std::vector<std::string>{"select 1\n"}));
    // Once the mark is removed, the empty batch ended by the lone terminator is dropped like any
    // other.
    EXPECT_EQ(isql::splitBatches("\xEF\xBB\xBFgo\nselect 2\n", "go"),
              (std::vector<std::string>{"select 2\n"}));
}

TEST(IsqlReport, RowsWrapAtTheWidthWithCountsAndMessages) {
    sim::SimBatchOutcome outcome;
    sim::SimResult result;
    result.columns = {"spid", "program_name"};
    result.columnKinds = {sim::SimValue::Kind::Integer, sim::SimValue::Kind::Text};
    sim::SimValue spid;
    spid.kind = sim::SimValue::Kind::Integer;
    spid.integer = 7;
    sim::SimValue name;
    name.kind = sim::SimValue::Kind::Text;
    name.text = "shop_server";
    result.rows = {{spid, name}};
    result.rowsAffected = 1;
    outcome.results.push_back(result);
    outcome.error = sim::SimError(sim::SimMessage{208, 16, 1, 2, "x not found."});
    std::ostringstream wide;
    // At width 80 the header " spid program_name" (18 characters) fits on one line; the integer is
    // right-aligned under its 4-character name, the text left-aligned, and each dash run matches
    // its column's width.
    isql::writeOutcome(wide, outcome, "DEMO", 80);
    EXPECT_EQ(wide.str(), " spid program_name\n"
                          " ---- ------------\n"
                          "    7 shop_server\n"
                          "\n(1 row affected)\n"
                          "Msg 208, Level 16, State 1:\nServer 'DEMO', Line 2:\nx not found.\n");
    std::ostringstream narrow;
    // At width 12 the same 18-character header does not fit, so header, dashes and row each put
    // every column on its own line; with no error, no Msg lines follow.
    isql::writeOutcome(narrow, sim::SimBatchOutcome{{result}, std::nullopt}, "DEMO", 12);
    EXPECT_EQ(narrow.str(), " spid\n program_name\n ----\n ------------\n    7\n shop_server\n"
                            "\n(1 row affected)\n");
    sim::SimValue stamp;
    stamp.kind = sim::SimValue::Kind::DateTime;
    stamp.text = "2026-12-11 14:05:09.120";
    // The stored ISO text is shown with a month name, a 12-hour clock padded with a space, AM or
    // PM, and no seconds.
    EXPECT_EQ(isql::displayText(stamp), "Dec 11 2026  2:05PM");
}

// The command line of the process actions, run by a shell, with the two
// scripts they write.
TEST(IsqlProgram, StackAndPlanScriptsFromAShell) {
    ScratchDirectory dir;
    // Now and then every user of a new server waits for a command; another server
    // is started until one has a busy user.
    std::string server;
    sim::SimResult busy;
    // Up to 50 new state files are tried; the loop stops at the first whose query finds a row, and
    // the assertion below fails if none does.
    for (int attempt = 0; attempt < 50 && busy.rows.empty(); ++attempt) {
        server = "sim:" + dir.file("x" + std::to_string(attempt) + ".asesim");
        auto watcher = sim::SimSession::open(server, "sa", "");
        busy = query(*watcher, "select spid from master..sysprocesses "
                               "where spid > 12 and cmd <> 'AWAITING COMMAND'");
    }
    ASSERT_FALSE(busy.rows.empty());
    const std::string spid = std::to_string(busy.rows[0][0].integer);
    // The script uses CRLF line ends and a terminator after each of its three batches, as the
    // batch-splitting test above expects.
    std::ofstream(dir.file("s.sql"))
        << "dbcc traceon (3604)\r\ngo\r\ndbcc stacktrace(" << spid << ")\r\ngo\r\nexec sp_showplan "
        << spid << ",null,null,null\r\ngo\r\n";
    // The server name is glued to -S and -P has no value, so the password is empty.
    const std::string command = std::string(FARROWDALE_ISQL_PROGRAM) + " -Usa -P -S" + server +
                                " -i " + dir.file("s.sql") + " -o " + dir.file("s.res") + " -w 321";
    // std::system runs the command through a shell and returns 0 only when the program exits with
    // status 0.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string output = fileText(dir.file("s.res"));
    EXPECT_NE(output.find("DBCC execution completed."), std::string::npos) << output;
    EXPECT_NE(output.find("Begin stack trace of spid " + spid), std::string::npos) << output;
    EXPECT_NE(output.find("QUERY PLAN FOR STATEMENT"), std::string::npos) << output;
    EXPECT_NE(output.find("(return status = 0)"), std::string::npos) << output;

    // Without -i the command line is refused, so the exit status must be nonzero; the usage text
    // on stderr is discarded.
    const std::string refused = std::string(FARROWDALE_ISQL_PROGRAM) + " -Usa -P -S" + server +
                                " -o " + dir.file("t.res") + " 2>/dev/null";
    EXPECT_NE(std::system(refused.c_str()), 0);
}

TEST(IsqlProgram, RefusedLoginIsWrittenToTheOutput) {
    ScratchDirectory dir;
    std::ofstream(dir.file("s.sql")) << "select 1\ngo\n";
    std::ostringstream diagnostics;
    EXPECT_EQ(isql::runIsql({"-Unobody", "-P", "-Ssim:" + dir.file("y.asesim"), "-i",
                             dir.file("s.sql"), "-o", dir.file("s.res")},
                            diagnostics),
              1);
    // Besides returning 1, the refused login is written into the output file named by -o.
    EXPECT_NE(fileText(dir.file("s.res")).find("Login failed."), std::string::npos);
}

} // namespace

// numeric(p,s) prints at its scale, and a whole numeric past 64 bits in all its digits.
TEST(IsqlReport, NumericsPrintAtTheirScale) {
    // "sim::memory:" maps to SQLite's in-memory database, so no state file is left behind.
    auto session = sim::SimSession::open("sim::memory:", "sa", "");
    std::ostringstream out;
    isql::writeOutcome(out,
                       session->execute("select convert(numeric(10,2), -12.5) as p, "
                                        "convert(numeric(38,0), 100000000000000000000) as b"),
                       "DEMO", 80);
    // The first value is padded to its scale of 2; the second, 10 to the 20th, exceeds the largest
    // signed 64-bit integer (about 9.2 times 10 to the 18th) and still prints in full.
    EXPECT_NE(out.str().find("-12.50 100000000000000000000"), std::string::npos) << out.str();
}
