// The files that hold the simulated server's state and the user's temporary
// files are the user's alone: the temporary directory cannot be planted by
// another user, the state file and its journals are created 0600, and SQLite's
// own temporary files stay inside the private directory.

#include "tests/support/ScopedVariable.h"
#include "tests/support/SimTestSupport.h"

#include "simulator/store/StateFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace simtest;
namespace fs = std::filesystem;

namespace {

fs::perms modeOf(const std::string& path) {
    return fs::symlink_status(path).permissions() & fs::perms::all;
}

bool isPrivateDirectory(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 0777) == 0700;
}

// The per-user directory under a scratch TMPDIR, with TEMP unset, as on a usual Linux desktop.
class TemporaryDirectory : public ::testing::Test {
protected:
    ScratchDirectory base;
    ScopedVariable temp{"TEMP", std::nullopt};
    ScopedVariable tmpdir{"TMPDIR", base.path()};
    std::string usual = base.file("farrowdale-" + std::to_string(getuid()));
};

TEST_F(TemporaryDirectory, IsCreatedPrivateAndKeptAcrossRuns) {
    const sim::PrivateDirectory first = sim::temporaryDirectory();
    EXPECT_EQ(first.path, usual);
    EXPECT_EQ(first.warning, "");
    EXPECT_TRUE(isPrivateDirectory(usual));
    const sim::PrivateDirectory again = sim::temporaryDirectory();
    EXPECT_EQ(again.path, usual);
    EXPECT_EQ(again.warning, "");
}

// Whatever another user (or an accident) left under the name is refused, and the run moves
// to a fresh private directory, said once; the planted thing is neither used nor changed.
TEST_F(TemporaryDirectory, APlantedOrOpenDirectoryIsRefusedForAFreshOne) {
    struct Case {
        const char* what;
        std::function<bool(const std::string& usual, const std::string& elsewhere)> plant;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a link to a directory",
         [](const std::string& name, const std::string& elsewhere) {
             fs::create_directory(elsewhere);
             fs::permissions(elsewhere, fs::perms::owner_all);
             fs::create_directory_symlink(elsewhere, name);
             return true;
         },
         "is a symbolic link"},
        {"a dangling link",
         [](const std::string& name, const std::string& elsewhere) {
             fs::create_symlink(elsewhere, name);
             return true;
         },
         "is a symbolic link"},
        {"a plain file",
         [](const std::string& name, const std::string&) {
             std::ofstream(name) << "x";
             return true;
         },
         "is not a directory"},
        {"a directory anyone may write",
         [](const std::string& name, const std::string&) {
             fs::create_directory(name);
             fs::permissions(name, fs::perms::all);
             return true;
         },
         "is writable by other users"},
        {"a directory of another user",
         [](const std::string& name, const std::string&) {
             fs::create_directory(name);
             fs::permissions(name, fs::perms::owner_all);
             return chown(name.c_str(), 65534, 65534) == 0; // needs the test to run as root
         },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory scratch;
        ScopedVariable tmpdir("TMPDIR", scratch.path());
        ScopedVariable temp("TEMP", std::nullopt);
        const std::string name = scratch.file("farrowdale-" + std::to_string(getuid()));
        const std::string elsewhere = scratch.file("elsewhere");
        if (!c.plant(name, elsewhere))
            continue;
        const sim::PrivateDirectory chosen = sim::temporaryDirectory();
        EXPECT_NE(chosen.path, name);
        EXPECT_EQ(chosen.path.rfind(name + "-", 0), 0u) << chosen.path;
        EXPECT_TRUE(isPrivateDirectory(chosen.path));
        EXPECT_NE(chosen.warning.find(name + " " + c.reason), std::string::npos) << chosen.warning;
        EXPECT_NE(chosen.warning.find(chosen.path), std::string::npos) << chosen.warning;
        // The rest of the run, and its child processes, keep the fresh one without a word.
        EXPECT_EQ(std::getenv("TEMP"), chosen.path);
        const sim::PrivateDirectory later = sim::temporaryDirectory();
        EXPECT_EQ(later.path, chosen.path);
        EXPECT_EQ(later.warning, "");
        EXPECT_EQ(sim::locateState("sim:demo").path, chosen.path + "/demo.asesim");
        EXPECT_FALSE(fs::exists(elsewhere + "/demo.asesim"));
    }
}

TEST_F(TemporaryDirectory, ATempSetByTheUserIsTakenAsItIs) {
    ScopedVariable temp("TEMP", base.file("mine"));
    EXPECT_EQ(sim::temporaryDirectory().path, base.file("mine"));
    EXPECT_FALSE(fs::exists(usual));
}

TEST_F(TemporaryDirectory, NoPlaceForAPrivateDirectoryIsAnError) {
    ScopedVariable tmpdir("TMPDIR", base.file("missing"));
    try {
        sim::temporaryDirectory();
        ADD_FAILURE() << "no error";
    } catch (const sim::SimError& error) {
        EXPECT_EQ(error.message().number, 4008);
    }
}

// The state file holds the logins and their passwords: it and the files SQLite keeps beside it
// are the user's alone whatever the umask.
TEST(StateFile, IsCreatedWithItsJournalsReadableByTheUserOnly) {
    ScratchDirectory dir;
    const mode_t previous = umask(0);
    {
        auto session = sim::SimSession::open("sim:" + dir.file("private.asesim"), "sa", "");
        run(*session, "sp_addlogin 'ops', 'secret'");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string file = dir.file(std::string("private.asesim") + suffix);
            ASSERT_TRUE(fs::exists(file)) << file;
            EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write) << file;
        }
    }
    umask(previous);
}

// SQLite spills big temporary tables to files that it unlinks at once; the open descriptors
// show where they went.
TEST(StateFile, SqliteTemporaryFilesStayInThePrivateDirectory) {
    ScratchDirectory dir;
    auto db = sim::openStateFile(dir.file("spill.asesim"));
    db->exec("PRAGMA temp.cache_size = 2");
    db->exec("create temp table spill (t text)");
    db->exec("insert into temp.spill select hex(randomblob(500)) from "
             "(with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
             "select i from n)");
    const std::string privateDir = sim::temporaryDirectory().path;
    int inside = 0, outside = 0;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        const std::string target = fs::read_symlink(fd.path(), ignored).string();
        if (target.find("etilqs_") == std::string::npos)
            continue;
        (target.rfind(privateDir + "/", 0) == 0 ? inside : outside)++;
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace
