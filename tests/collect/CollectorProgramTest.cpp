// The collector as a user runs it: without a display, stopped by a signal or
// the exit marker, with its password kept off the command line, and exit
// status 2 only for wrong arguments.

#include "tests/collect/CollectorFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <sqlite3.h>

namespace {

// Upper bound in milliseconds for each single wait on the child: one read of standard error, or
// the end of the process (30 s).
constexpr int kPatienceMs = 30000;

// Runs the built collector as a child process, with an environment that has no display. A test
// starts it, waits with reported() for lines on standard error, ends it by signal, marker or
// count, and reads the exit code from finish().
class CollectorProgramTest : public CollectorTest {
protected:
    QProcess program;
    // All standard error read from the current run so far. start() clears it, and reported() and
    // finish() append to it.
    QString errors;
    // Path of the program start() runs. A test may point it at a copy before calling start().
    QString binary = FARROWDALE_BINARY;
    QString server = kServer;
    // Copied from the test process's environment and edited by SetUp and the tests. start() hands
    // it to the child each time, so edits made between two starts reach only the later run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    void SetUp() override {
        CollectorTest::SetUp();
        // No display, and no toolkit platform named either.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        // Done after the removals, so every run sees TEMP as the test's own directory.
        environment.insert("TEMP", dir.path());
    }

    // The collector of the SQL file on the server, in the test's directory.
    void start(const QStringList& arguments) {
        errors.clear();
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(dir.path());
        // With standard error as the read channel, waitForReadyRead wakes on the error output,
        // which is where reported() looks.
        program.setReadChannel(QProcess::StandardError);
        // The fixed --collect and --server pair always comes first; the test's own arguments
        // follow.
        program.start(binary, QStringList{"--collect", sqlFile(), "--server", server} + arguments);
        // An ASSERT inside a void helper leaves only this helper. The calling test goes on after a
        // failed start.
        ASSERT_TRUE(program.waitForStarted());
    }

    // Waits until standard error holds `text`.
    bool reported(const QString& text) {
        while (!errors.contains(text)) {
            // A timeout returns false only once the child has stopped. If the child is still
            // running, the loop simply waits again.
            if (!program.waitForReadyRead(kPatienceMs) && program.state() != QProcess::Running)
                return false;
            errors += QString::fromUtf8(program.readAllStandardError());
            // The final read after the child ended can still hold the text, so the text is checked
            // before giving up.
            if (program.state() != QProcess::Running && !errors.contains(text))
                return false;
        }
        return true;
    }

    int finish() {
        EXPECT_TRUE(program.waitForFinished(kPatienceMs)) << errors.toStdString();
        errors += QString::fromUtf8(program.readAllStandardError());
        // Only a normal exit gives a meaningful exit code; a crash shows here as CrashExit.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        return program.exitCode();
    }

    // Sends SIGTERM straight to the child's pid; processId() is a qint64 and is cast to pid_t.
    void stop() { ::kill(pid_t(program.processId()), SIGTERM); }
};

TEST_F(CollectorProgramTest, SigtermInTheMiddleOfASampleEndsItAfterThatSample) {
    // The server's file stays locked, so the first sample waits half way for it.
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open(path("demo.asesim").toUtf8().constData(), &lock), SQLITE_OK);
    // "begin immediate" takes SQLite's write lock on the server's file and holds it until the
    // commit below.
    ASSERT_EQ(sqlite3_exec(lock, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    start({"--interval", "1", "--out", path("out.txt")});
    ASSERT_TRUE(reported("collecting from sim:demo")) << errors.toStdString();
    // Timeline: the signal arrives about 300 ms into the wait, and the lock is freed about 300 ms
    // after that. So the sample lasts at least about 600 ms, and the bound of 500 below leaves
    // margin.
    QThread::msleep(300);
    stop();
    QThread::msleep(300);
    sqlite3_exec(lock, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(lock);

    EXPECT_EQ(finish(), 0);
    // Exactly one sample's bytes: the interrupted sample still finished and was written, and no
    // second sample began.
    EXPECT_EQ(fileBytes(path("out.txt")), samplesFile(1));
    // The sample waited for the lock all the while the signal came and went.
    const QRegularExpressionMatch sample =
        QRegularExpression("sample 1: 3 rows in (\\d+) ms").match(errors);
    ASSERT_TRUE(sample.hasMatch()) << errors.toStdString();
    EXPECT_GE(sample.captured(1).toInt(), 500);
    EXPECT_TRUE(errors.contains("stopped after 1 sample\n")) << errors.toStdString();
}

TEST_F(CollectorProgramTest, TheExitMarkerEndsItAfterTheCurrentSample) {
    // The program runs from a copy in the test's directory, the same directory where the marker
    // file is created below.
    binary = path("farrowdale");
    ASSERT_TRUE(QFile::copy(FARROWDALE_BINARY, binary));
    start({"--interval", "1", "--out", path("out.txt")});
    ASSERT_TRUE(reported("sample 1: ")) << errors.toStdString();
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(path("farrowdale.out")).open(QIODevice::WriteOnly);
    EXPECT_EQ(finish(), 0);
    EXPECT_TRUE(errors.contains("farrowdale.out stops it")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("stopped after")) << errors.toStdString();
    // startsWith rather than equality: how many samples finish before the marker is seen depends
    // on timing.
    EXPECT_TRUE(fileBytes(path("out.txt")).startsWith(samplesFile(1)));
}

TEST_F(CollectorProgramTest, ThePasswordNeverAppearsInTheProcessCommandLine) {
    const QString password = "Pw-kept-0ff-the-line";
    // Creates a login on the server with this password, so a sample succeeds only if the password
    // arrived.
    onServer("sp_addlogin \"probe\", \"" + password + "\"");
    QFile file(path("pw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(password.toUtf8() + "\n");
    file.close();
    // Owner-only permissions. A file readable by others is refused with status 2, as the
    // wrong-arguments test shows.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QStringList ways[] = {{"--user", "probe"},
                                {"--user", "probe", "--password-file", path("pw")}};
    for (const QStringList& way : ways) {
        // For the file way the variable is removed, so the password can only have come from the
        // file.
        if (way.contains("--password-file"))
            environment.remove("FARROWDALE_PASSWORD");
        else
            environment.insert("FARROWDALE_PASSWORD", password);
        start(way);
        // A first sample that worked: the password reached the server.
        ASSERT_TRUE(reported("sample 1: 3 rows")) << errors.toStdString();
        // Linux /proc lists the child's arguments separated by NUL bytes.
        QFile cmdline(QString("/proc/%1/cmdline").arg(program.processId()));
        ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
        const QByteArray line = cmdline.readAll();
        // Finding "probe" proves this is the collector's own argument list, which gives meaning to
        // the check that the password is absent.
        EXPECT_TRUE(line.contains("probe"));
        EXPECT_FALSE(line.contains(password.toUtf8())) << line.toStdString();
        stop();
        // Each way must end with status 0 before the next start() reuses the same QProcess.
        EXPECT_EQ(finish(), 0);
    }
}

TEST_F(CollectorProgramTest, WrongArgumentsEndItAtOnceWithStatusTwoAndNothingWritten) {
    QFile shared(path("shared-pw"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.close();
    // Mode 0644: anyone can read the file, which the collector must reject.
    shared.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                          QFile::ReadOther);
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"--interval", "0"}, "--interval needs a whole number from 1 to 2147483, not \"0\""},
        {{"--interval", "-5"}, "--interval needs a whole number from 1 to 2147483, not \"-5\""},
        {{"--interval", "often"}, "not \"often\""},
        {{"--out", path("missing/out.txt")},
         "the folder of the results file " + path("missing/out.txt") + " does not exist"},
        {{"--password-file", path("shared-pw")},
         "can be read or changed by other users (mode 0644)"},
    };
    // Each case is a separate run, and each must stop at status 2 before taking any sample.
    for (const auto& c : cases) {
        start(c.arguments);
        EXPECT_EQ(finish(), 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
        EXPECT_FALSE(errors.contains("sample 1")) << errors.toStdString();
    }
    // With the SQL file gone, even a run with no extra arguments is a wrong-argument case.
    QFile::remove(sqlFile());
    start({});
    EXPECT_EQ(finish(), 2);
    EXPECT_TRUE(errors.contains("the SQL file " + sqlFile() + " does not exist"))
        << errors.toStdString();
    // None of the refused runs left a .txt file in the test directory.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.txt"}), QStringList());
}

TEST_F(CollectorProgramTest, AnUnreachableServerIsTriedAgainAndIsNoWrongArgument) {
    // An ODBC data source nobody defined, in an empty ODBC set-up.
    environment.insert("ODBCSYSINI", dir.path());
    environment.insert("ODBCINI", path("odbc.ini"));
    server = "NoSuchServer";
    // --count 2 allows two attempts 1 s apart. Both fail, and the program still ends with status
    // 0, unlike a wrong argument.
    start({"--count", "2", "--interval", "1", "--out", path("unreachable.txt")});
    EXPECT_EQ(finish(), 0);
    EXPECT_TRUE(errors.contains("sample 1 failed after")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("next try in 1 s")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("sample 2 failed after")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("stopped after 2 samples")) << errors.toStdString();
    // No sample succeeded, so the results file was never created.
    EXPECT_FALSE(QFile::exists(path("unreachable.txt")));
}

} // namespace
