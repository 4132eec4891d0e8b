// The program as a user starts it.

#include "app/ProgramOptions.h"
#include "tests/app/ProgramRun.h"

#include <gtest/gtest.h>

using namespace programrun;

TEST(Program, VersionPrintsTheNameAndExits) {
    QTemporaryDir dir;
    const ProgramRun run = runProgram(FARROWDALE_BINARY, {"--version"}, dir.path());
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.trimmed(), "Farrowdale v.2.1");
}

// With the xcb platform requested and no X11 or Wayland display named, a window could not open, so
// a normal exit with output shows both options answer before any window is needed.
TEST(Program, HelpAndVersionAnswerWithoutADisplay) {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    for (const char* option : {"--version", "--help"}) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(FARROWDALE_BINARY, {option});
        ASSERT_TRUE(process.waitForFinished(60000)) << option;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(process.exitCode(), 0) << option;
        EXPECT_FALSE(process.readAllStandardOutput().isEmpty()) << option;
    }
}

// The window's help must point to the collector's help, and that help must list the --interval
// option.
TEST(Program, HelpLeadsToTheCollectorWhoseHelpListsItsOptions) {
    QTemporaryDir dir;
    const ProgramRun window = runProgram(FARROWDALE_BINARY, {"--help"}, dir.path());
    EXPECT_TRUE(window.out.contains("farrowdale --collect --help")) << window.out.toStdString();
    const ProgramRun collector = runProgram(FARROWDALE_BINARY, {"--collect", "--help"}, dir.path());
    EXPECT_EQ(collector.exitCode, 0);
    EXPECT_TRUE(collector.out.contains("--interval SECONDS")) << collector.out.toStdString();
}

// The marker exists before the program starts, so the run ends by itself within the wait and exits
// with 0.
TEST(Program, AnExitMarkerBesideTheProgramEndsIt) {
    QTemporaryDir dir;
    touch(dir.filePath("farrowdale.out"));
    const ProgramRun run = runProgram(programCopy(dir), {}, dir.path());
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(ProgramOptions, ParsesTheKnownOptionsAndRefusesOthers) {
    const app::ProgramOptions server =
        app::parseProgramOptions({"farrowdale", "--server", "PRODSRV"});
    EXPECT_EQ(server.server, "PRODSRV");
    EXPECT_TRUE(server.error.isEmpty());
    EXPECT_TRUE(app::parseProgramOptions({"farrowdale", "--connect"}).connect);
    EXPECT_FALSE(server.connect);
    // --demo sets the server to sim:demo and turns connect on, whether it comes before or after
    // --server X.
    for (const QStringList& line :
         {QStringList{"farrowdale", "--demo"}, QStringList{"farrowdale", "--server", "X", "--demo"},
          QStringList{"farrowdale", "--demo", "--server", "X"}}) {
        const app::ProgramOptions demo = app::parseProgramOptions(line);
        EXPECT_EQ(demo.server, "sim:demo");
        EXPECT_TRUE(demo.connect);
    }
    // --server with no value after it, and an unknown option, each leave a non-empty error.
    EXPECT_FALSE(app::parseProgramOptions({"farrowdale", "--server"}).error.isEmpty());
    EXPECT_FALSE(app::parseProgramOptions({"farrowdale", "--bogus"}).error.isEmpty());
}
