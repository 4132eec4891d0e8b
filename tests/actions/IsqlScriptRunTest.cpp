// One client run over a script: the files of an earlier run, the script as
// written, the bounded wait and the output read back.

#include "tests/actions/IsqlClientScripts.h"
#include "tests/support/FileBytes.h"

#include "actions/IsqlCommand.h"
#include "actions/IsqlScriptRun.h"
#include "platform/toolkit/StringList.h"
#include "platform/toolkit/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace actions;

namespace {

class IsqlScriptRunTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    toolkit::StringList scratch;
    int pumps = 0;

    // Logs in as sa with no password to PRODSRV; waitMs is the bound that the hanging-client test
    // shortens to 500 ms.
    IsqlScriptRun runOf(const QString& program, int waitMs = 10000) const {
        return {program, isqlArguments({"sa", "", "PRODSRV", dir.path()}), dir.path(), dir.path(),
                waitMs};
    }
    // Every run sends the same two-line sp_showplan script, and the callback only counts, so a
    // test can check that it was called while the client ran.
    IsqlRunOutcome run(const IsqlScriptRun& request) {
        return runIsqlScript(request, {"exec sp_showplan 12,null,null,null", "go"}, scratch,
                             [this] { ++pumps; });
    }
    QString client(const char* body) {
        return clients::writeClient(dir.filePath("client.sh"), body);
    }
    // Plants a temp.res as if from an earlier run, so a test can tell whether this run removed it
    // or loaded it.
    void leaveEarlierOutput() {
        toolkit::saveTextFile(outputFileName(dir.path()), {"stale output"},
                              toolkit::TextEncoding::Utf8);
    }
    QByteArray scriptBytes() const { return fileBytes(scriptFileName(dir.path())); }
};

} // namespace

TEST_F(IsqlScriptRunTest, TheScriptGoesInAndTheOutputComesBackIntoTheScratchList) {
    leaveEarlierOutput();
    const IsqlRunOutcome outcome = run(runOf(client(clients::kAnswers)));
    EXPECT_EQ(outcome.result, IsqlRunResult::Loaded) << outcome.error.toStdString();
    // Only the client's line is loaded: the planted stale output was removed first, and the
    // client's CRLF ending does not show in the line.
    EXPECT_EQ(scratch.Lines, QStringList({"plan of the process"}));
    // The script is written with a CRLF after every line, the last one included.
    EXPECT_EQ(scriptBytes(), QByteArray("exec sp_showplan 12,null,null,null\r\ngo\r\n"));
    EXPECT_GE(pumps, 1);
}

TEST_F(IsqlScriptRunTest, TheScriptIsPlainTextWhateverTheScratchListReadLast) {
    const QString wide = dir.filePath("wide.txt");
    toolkit::saveTextFile(wide, {"x"}, toolkit::TextEncoding::Utf16LE);
    // The scratch list last read a UTF-16 file; the script must still come out as the same
    // single-byte text as in the test above.
    scratch.LoadFromFile(wide);
    run(runOf(client(clients::kAnswers)));
    EXPECT_EQ(scriptBytes(), QByteArray("exec sp_showplan 12,null,null,null\r\ngo\r\n"));
}

TEST_F(IsqlScriptRunTest, AClientThatDoesNotStartEndsOrAnswerIsNotRun) {
    struct Case {
        const char* what;
        QString program;
    };
    const Case cases[] = {
        {"missing program", dir.filePath("no-such-isql")},
        {"no output written", client(clients::kWritesNothing)},
    };
    // Both cases must also remove the planted earlier output, so no stale temp.res is left to be
    // read later.
    for (const Case& c : cases) {
        leaveEarlierOutput();
        scratch.Lines = {"kept"};
        EXPECT_EQ(run(runOf(c.program)).result, IsqlRunResult::NotRun) << c.what;
        EXPECT_FALSE(QFile::exists(outputFileName(dir.path()))) << c.what;
    }
}

TEST_F(IsqlScriptRunTest, AClientStillRunningAtTheBoundIsKilledAndNotRead) {
    QElapsedTimer clock;
    clock.start();
    // A 500 ms bound against a client that sleeps 60 s: ending well under 10 s shows the client
    // was stopped rather than waited for, and its half answer is not loaded.
    const IsqlRunOutcome outcome = run(runOf(client(clients::kHangs), 500));
    EXPECT_EQ(outcome.result, IsqlRunResult::NotRun);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(scratch.Lines.contains("half an answer"));
}

TEST_F(IsqlScriptRunTest, FilesThatCannotBeRemovedOrWrittenFailWithTheirReason) {
    // An earlier output that cannot be removed would be shown as this run's answer.
    ASSERT_TRUE(QDir(dir.path()).mkpath("temp.res/inside"));
    // A directory named temp.res cannot be removed as a file, so the run fails and names it.
    IsqlRunOutcome outcome = run(runOf(client(clients::kAnswers)));
    EXPECT_EQ(outcome.result, IsqlRunResult::Failed);
    EXPECT_TRUE(outcome.error.contains("temp.res")) << outcome.error.toStdString();

    // A directory that does not exist leaves nowhere to write temp.sql, and the error names that
    // file.
    IsqlScriptRun nowhere = runOf(client(clients::kAnswers));
    nowhere.dir = dir.filePath("missing");
    outcome = run(nowhere);
    EXPECT_EQ(outcome.result, IsqlRunResult::Failed);
    EXPECT_TRUE(outcome.error.contains("temp.sql")) << outcome.error.toStdString();
}
