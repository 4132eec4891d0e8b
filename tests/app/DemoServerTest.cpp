// The demo over the network road: the simulated server served in the
// program's process, reached through unixODBC and FreeTDS as a real server is.

#include "app/DemoServer.h"
#include "app/ProgramOptions.h"
#include "platform/toolkit/StringGridView.h"
#include "platform/toolkit/TextFile.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

using namespace programrun;

namespace {

// Keeps the FreeTDS configuration the test program had, since the demo server
// points the whole process at its own.
class DemoServerWindow : public WindowTest {
protected:
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so isNull decides between removing FREETDSCONF and putting its old value back.
    void TearDown() override {
        if (previousConf.isNull())
            qunsetenv("FREETDSCONF");
        else
            qputenv("FREETDSCONF", previousConf);
        WindowTest::TearDown();
    }
    // Initialised when the fixture is constructed, before the test body starts a DemoServer, so it
    // holds the value the server replaces.
    QByteArray previousConf = qgetenv("FREETDSCONF");
};

} // namespace

TEST_F(DemoServerWindow, TheWindowConnectsThroughFreeTdsAndShowsTheSpidFromTheWire) {
    // The server is given the fixture's directory. The checks below expect its configuration file
    // to hold exactly the entry for its port, to be unreadable by group and others, and to be the
    // file named in FREETDSCONF.
    const app::DemoServer server(dir.path());
    QFile conf(server.configurationFile());
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_EQ(conf.readAll(), app::demoServerEntry(server.port()));
    EXPECT_EQ(conf.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(qgetenv("FREETDSCONF"), QFile::encodeName(server.configurationFile()));

    TfmBrindle& w = open();
    w.cbOLEDB->setChecked(true);
    w.cbDb->setEditText(app::kDemoServerName);
    w.btOk->click();
    // gtest evaluates the streamed text only when the expectation fails, so front() is reached
    // only when a message exists; the same holds for the check after the configuration load.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    const QRegularExpressionMatch panel =
        QRegularExpression("^([0-9]+)@farrowdale_demo$").match(w.PanelText(3));
    ASSERT_TRUE(panel.hasMatch()) << w.PanelText(3).toStdString();
    w.qryDynamic.SetSQL({"/**/", "select @@spid SPID, count(*) N from master..sysprocesses "
                                 "where spid = @@spid"});
    w.qryDynamic.Open();
    // The spid in panel 3 must be the one the server reports for this session over FreeTDS, and
    // sysprocesses must list exactly one row for it.
    EXPECT_EQ(w.qryDynamic.FieldText("SPID"), panel.captured(1));
    EXPECT_EQ(w.qryDynamic.FieldText("N"), "1") << "the spid is a session of the server";
    w.qryDynamic.Close();

    // The monitoring configuration loads over the same road.
    w.bbtGetConfigs->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    toolkit::StringGrid& options = w.sgMonOptions->grid();
    QStringList names;
    for (int r = 1; r < options.RowCount(); ++r)
        names.append(options.Cells(0, r));
    EXPECT_TRUE(names.contains("per object statistics active")) << names.join(", ").toStdString();
    // Closed here, while the server declared at the top of this body still runs; the window itself
    // is held by the fixture and outlives the body.
    w.ADOConn.Close();
}

TEST(DemoServerOptions, TheOptionConnectsToTheServedDemo) {
    const app::ProgramOptions options = app::parseProgramOptions({"farrowdale", "--demo-server"});
    EXPECT_TRUE(options.demoServer);
    EXPECT_EQ(options.server, app::kDemoServerName);
    EXPECT_TRUE(options.connect);
    EXPECT_TRUE(options.error.isEmpty());
}

TEST(DemoServerProgram, StartsConnectsAndEndsByTheMarker) {
    QTemporaryDir dir;
    const QString program = programCopy(dir);
    QProcess process;
    startProgram(process, program, {"--demo-server"}, dir.path());
    QElapsedTimer clock;
    clock.start();
    const QString list = dir.filePath("ServerList.ini");
    // Polls every 100 ms until the program has written its server list, a minute has gone or the
    // program has exited, whichever comes first.
    while (!QFile::exists(list) && clock.elapsed() < 60000 && process.state() == QProcess::Running)
        QThread::msleep(100);
    EXPECT_EQ(toolkit::loadTextFile(list).lines, QStringList{app::kDemoServerName})
        << "a successful connect adds the server to the list";
    EXPECT_TRUE(QFile::exists(dir.filePath("freetds.conf")));
    // The exit marker beside the copied program makes it end, so waitForEnd can expect a normal
    // finish with code 0.
    touch(dir.filePath("farrowdale.out"));
    const ProgramRun run = waitForEnd(process);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
}
