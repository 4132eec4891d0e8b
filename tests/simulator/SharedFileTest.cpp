// One server file shared by several connections (the program and the isql
// stand-in): where the file lives, what they see of each other, writes at the
// same moment, and a file that cannot be used.

#include "tests/support/SimTestSupport.h"

#include "simulator/store/StateFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace simtest;

namespace {

// Each test gets its own scratch directory, and every session a test opens reaches the same state
// file through source, so what one connection changes the others read back from that file.
class SharedFile : public ::testing::Test {
protected:
    ScratchDirectory dir;
    // "sim:" followed by an absolute path maps to that path unchanged, as the DataSource test
    // checks.
    std::string source = "sim:" + dir.file("shared.asesim");
};

TEST_F(SharedFile, ConnectionsSeeEachOtherAndShareConfiguration) {
    auto first = sim::SimSession::open(source, "sa", "");
    auto second = sim::SimSession::open(source, "sa", "");
    EXPECT_NE(first->spid(), second->spid());
    EXPECT_EQ(query(*second, "select @@spid").rows[0][0].integer, second->spid());
    // Both open sessions are listed in master..sysprocesses under the program_name filtered here,
    // so exactly two rows are expected.
    const sim::SimResult clients =
        query(*first, "select spid from master..sysprocesses where program_name = 'farrowdale'");
    EXPECT_EQ(clients.rows.size(), 2u);
    // The setting is changed through the first session only, yet the second session's query of
    // monProcessActivity then fails with 12052, so the setting is kept in the shared file and not
    // in one connection.
    run(*first, "sp_configure 'per object statistics active', 0");
    EXPECT_EQ(failure(*second, "select * from master..monProcessActivity").number, 12052);
}

TEST_F(SharedFile, DisconnectingFreesTheProcessAndKillEndsAnotherConnection) {
    auto first = sim::SimSession::open(source, "sa", "");
    // The session is a temporary destroyed at the end of this statement, and the query below
    // expects its spid to be gone from sysprocesses by then.
    const int gone = sim::SimSession::open(source, "sa", "")->spid();
    EXPECT_TRUE(
        query(*first, "select spid from master..sysprocesses where spid = " + std::to_string(gone))
            .rows.empty());
    auto victim = sim::SimSession::open(source, "sa", "");
    // The kill is issued from the first session, and the other session's next batch fails with
    // 4006.
    run(*first, "kill " + std::to_string(victim->spid()));
    EXPECT_EQ(failure(*victim, "select 1").number, 4006);
}

// The program and the isql stand-in are separate processes: a second process
// writes while this one does, and neither loses a row or damages the file.
TEST_F(SharedFile, ConcurrentProcessesLoseNothing) {
    // The table is created before the fork, so both processes insert into one existing table.
    run(*sim::SimSession::open(source, "sa", ""), "create table tempdb..log (who int, n int)");
    constexpr int kRows = 150;
    // Each call opens its own session, so parent and child use separate connections made after the
    // fork; the result is how many inserts reported an error.
    const auto writeRows = [this](int who) {
        auto session = sim::SimSession::open(source, "sa", "");
        int failures = 0;
        for (int n = 0; n < kRows; ++n)
            failures += bool(session
                                 ->execute("insert into tempdb..log values (" +
                                           std::to_string(who) + ", " + std::to_string(n) + ")")
                                 .error);
        return failures;
    };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child leaves with _exit, which skips atexit handlers and stdio flushing, so test
    // framework state copied by fork is not reported or flushed twice; its status is 0 only if
    // none of its 150 inserts failed.
    if (child == 0)
        _exit(writeRows(2) == 0 ? 0 : 1);
    EXPECT_EQ(writeRows(1), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto reader = sim::SimSession::open(source, "sa", "");
    // Two writers of 150 rows each must leave exactly 300 rows; fewer means a write was lost.
    EXPECT_EQ(query(*reader, "select count(*) from tempdb..log").rows[0][0].integer, 2 * kRows);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("shared.asesim").c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    // integrity_check returns the single row "ok" when SQLite finds no damage.
    sqlite3_prepare_v2(raw, "pragma integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(raw);
}

TEST_F(SharedFile, LockedOrForeignFileGivesAClearError) {
    // This open builds the state file, so the handle below opens an existing simulator database.
    sim::SimSession::open(source, "sa", "");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("shared.asesim").c_str(), &holder), SQLITE_OK);
    // The exclusive transaction keeps other connections from using the file until the rollback
    // below.
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        // Either the open or the first batch may throw; reaching the next line means the locked
        // file was used.
        sim::SimSession::open(source, "sa", "")->execute("select 1");
        ADD_FAILURE() << "a locked file was used";
    } catch (const sim::SimError& error) {
        EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
    }
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // A text file with the state-file extension is not a SQLite database, so opening it must
    // throw.
    std::ofstream(dir.file("notes.asesim")) << "these are not the droids you are looking for\n";
    EXPECT_THROW(sim::SimSession::open("sim:" + dir.file("notes.asesim"), "sa", ""), sim::SimError);
}

// Times in the file come only from the clock; one far out of range was written by someone
// else and would overflow the simulation's arithmetic, so the file is refused as unusable.
TEST_F(SharedFile, ATimeOutOfRangeMakesTheFileUnusable) {
    // Each statement sets one stored time to an extreme: the lowest or highest 64-bit signed
    // value, or a negative login time for spid 2.
    for (const char* tamper :
         {"update sim_state set value = -9223372036854775808 where name = 'tick_ms'",
          "update sim_state set value = 9223372036854775807 where name = 'boot_ms'",
          "update sim_process set login_ms = -1 where spid = 2"}) {
        SCOPED_TRACE(tamper);
        const std::string file = dir.file("tampered.asesim");
        // Removing the file makes each case start from a newly built one rather than the previous
        // case's tampered file.
        std::filesystem::remove(file);
        // This open builds the sim_state and sim_process tables that the tamper statement must
        // find.
        sim::SimSession::open("sim:" + file, "sa", "");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, tamper, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Stays 0 when neither the open nor the batch reports an error, which then fails the check
        // against 4003.
        int number = 0;
        try {
            auto session = sim::SimSession::open("sim:" + file, "sa", "");
            const sim::SimBatchOutcome outcome = session->execute("select * from master..monState");
            number = outcome.error ? outcome.error->message().number : 0;
        } catch (const sim::SimError& refused) {
            number = refused.message().number;
        }
        EXPECT_EQ(number, 4003);
    }
}

TEST(DataSource, NamesMapToTheTemporaryDirectory) {
    ScratchDirectory dir;
    const char* saved = std::getenv("TEMP");
    // The value is copied because the setenv calls below may overwrite the string getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("TEMP", dir.path().c_str(), 1);
    // A bare name becomes NAME.asesim inside the directory TEMP names, and the name also becomes
    // the server name.
    const sim::StateLocation named = sim::locateState("sim:DEMO");
    EXPECT_EQ(named.path, dir.file("DEMO.asesim"));
    EXPECT_EQ(named.serverName, "DEMO");
    EXPECT_EQ(sim::locateState("sim:/var/x/prod.asesim").path, "/var/x/prod.asesim");
    EXPECT_EQ(sim::locateState("sim::memory:").path, ":memory:");
    // Refused: no "sim:" prefix, an empty name, a relative name with a parent step or a slash, and
    // another scheme.
    for (const char* bad : {"PRODSRV", "sim:", "sim:../up", "sim:a/b", "odbc:x"})
        EXPECT_THROW(sim::locateState(bad), sim::SimError) << bad;
    unsetenv("TEMP");
    // With TEMP unset, the path temporaryDirectory returns contains a name carrying the user's
    // numeric id.
    const std::string own = sim::temporaryDirectory().path;
    EXPECT_NE(own.find("/farrowdale-" + std::to_string(getuid())), std::string::npos);
    // Masking with perms::all keeps the permission bits, which must be owner read, write and
    // execute with nothing for group or others.
    EXPECT_EQ(std::filesystem::status(own).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // TEMP is put back only if it was set before; otherwise it stays unset as left above.
    if (saved)
        setenv("TEMP", previous.c_str(), 1);
}

} // namespace
