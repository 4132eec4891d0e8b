/*
 * Checks runChildProcess, which starts a program by name in a given directory with its arguments
 * passed whole. It reports whether the program started and finished and its exit code, and an
 * optional last argument bounds the run in milliseconds.
 */
#include "platform/toolkit/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using toolkit::runChildProcess;

// touch creates one file per argument. The exact names show that ";", the space and "$HOME"
// reached it unsplit and unexpanded.
TEST(ChildProcess, RunsInItsDirectoryWithEachArgumentWholeAndNoShell) {
    QTemporaryDir dir;
    const auto outcome =
        runChildProcess("touch", {"made;by-shell", "two words", "$HOME"}, dir.path());
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"$HOME", "made;by-shell", "two words"}));
}

TEST(ChildProcess, AMissingProgramDoesNotStartAndASlowOneIsKilledAtTheBound) {
    QTemporaryDir dir;
    EXPECT_FALSE(runChildProcess("no-such-program-here", {"-x"}, dir.path()).started);
    EXPECT_FALSE(runChildProcess("", {}, dir.path()).started);
    // A working directory that does not exist also stops the start.
    EXPECT_FALSE(runChildProcess("true", {}, dir.filePath("no-such-directory")).started);
    // The 200 ms bound falls long before the 30 s sleep ends, so the child started but never
    // finished.
    const auto slow = runChildProcess("sleep", {"30"}, dir.path(), 200);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
}
