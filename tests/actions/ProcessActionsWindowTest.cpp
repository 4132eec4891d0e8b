// Kill, plan and stack from the results grid's menu, over simulated servers and
// stand-in clients.

#include "tests/actions/IsqlClientScripts.h"
#include "tests/support/ExecWindowFixture.h"
#include "tests/support/ScopedVariable.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>

namespace {

// User sessions of the simulated server, leaving out logins that are blank or sa, with SPID and
// KPID in the first two columns.
const QString kSessions = QStringLiteral(
    "select SPID, KPID, Login from master..monProcess where Login not in ('', 'sa') order by SPID");

class ProcessActionsTest : public ExecWindowTest {
protected:
    // Right-clicks the cell, as the user picks the process to act on.
    void pick(int col, int row) {
        grid().SetCurrent(col, row);
        QTest::mouseClick(window->sgSQL->viewport(), Qt::RightButton);
    }
    // The sessions as "SPID KPID" pairs: a killed spid may come back as a new session.
    QStringList sessions() {
        execute(kSessions);
        // Row 0 holds the headers, so sessions start at row 1.
        QStringList found;
        for (int r = 1; r < grid().RowCount(); ++r)
            found.append(grid().Cells(0, r) + u' ' + grid().Cells(1, r));
        return found;
    }
    // A window whose program file sits beside the isql stand-in, connected to a
    // simulated server file that the stand-in can open too.
    TfmBrindle& connectedToServerFile() {
        EXPECT_TRUE(QFile::link(FARROWDALE_ISQL_PROGRAM, path("farrowdale-isql")));
        TfmBrindle& w = open();
        w.SetProgramFile(path("farrowdale"));
        w.cbDb->setEditText("sim:" + path("prod.asesim"));
        w.btOk->click();
        w.tbTabStrip->setCurrentIndex(2);
        return w;
    }
    // A window whose plan and stack go to PRODSRV through the client at `program`.
    TfmBrindle& withClient(const QString& program) {
        // The old ScopedVariable is dropped before the new one is made, so FARROWDALE_ISQL is
        // restored and then set, never both at once.
        client_.reset();
        client_ = std::make_unique<ScopedVariable>("FARROWDALE_ISQL", program.toStdString());
        TfmBrindle& w = open();
        w.tbTabStrip->setCurrentIndex(2);
        w.cbDb->setEditText("PRODSRV");
        // Planted text lets a test see whether the action replaced the output or left it.
        w.meOneByOne->setPlainText("earlier output");
        return w;
    }
    QString scriptFile() const { return path("temp.sql"); }

private:
    std::unique_ptr<ScopedVariable> client_;
};

} // namespace

TEST_F(ProcessActionsTest, KillingASimulatedSessionAsksFirstAndRemovesItFromMonProcess) {
    TfmBrindle& w = connected();
    const QStringList before = sessions();
    ASSERT_FALSE(before.isEmpty());
    const QString spid = grid().Cells(0, 1);
    const QStringList userSql = w.qryDynamic.SQL();
    pick(0, 1);
    ASSERT_TRUE(w.KillSpid1->isEnabled());
    // Full logging is on so that the unchanged log below shows the kill itself writes nothing to
    // it.
    w.cbFullLogging->setChecked(true);
    const QString log = w.reLog->toPlainText();
    const QString progress = w.PanelText(0);
    w.cbAutoRun->setChecked(true);

    // Answering No asks the question and changes nothing, not even the status panel.
    dialogs.answers = {toolkit::MsgResult::No};
    w.KillSpid1->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Kill the SPID: " + spid + " ?");
    EXPECT_EQ(dialogs.messages[0].kind, toolkit::MsgKind::Confirmation);
    EXPECT_EQ(dialogs.messages[0].buttons, toolkit::MsgButtons::YesNo);
    EXPECT_EQ(w.PanelText(0), progress);

    // Answering Yes reports the kill in the panel, puts the user's SQL back and keeps auto-run on;
    // the second confirmation is the only new message.
    dialogs.answers = {toolkit::MsgResult::Yes};
    w.KillSpid1->trigger();
    EXPECT_EQ(w.PanelText(0), "Killed " + spid);
    EXPECT_TRUE(w.cbAutoRun->isChecked());
    EXPECT_EQ(w.qryDynamic.SQL(), userSql);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(w.reLog->toPlainText(), log) << "a kill is not logged";
    // Compared as SPID KPID pairs, since the same spid number may come back as a new session.
    EXPECT_FALSE(sessions().contains(before.front()));
}

TEST_F(ProcessActionsTest, ARefusedKillPutsTheSqlBackAndLeavesAutoRunCleared) {
    TfmBrindle& w = connected();
    // SPID 2 of the simulated server is a DEADLOCK TUNE process, whose kill the server refuses.
    execute("select SPID, Command from master..monProcess where SPID = 2");
    const QStringList userSql = w.qryDynamic.SQL();
    pick(0, 1);
    w.cbAutoRun->setChecked(true);
    w.SetPanelText(0, "earlier");
    dialogs.answers = {toolkit::MsgResult::Yes};
    w.KillSpid1->trigger();
    EXPECT_EQ(w.sSPID, "2");
    // After a refusal auto-run stays cleared, unlike after a kill that succeeds, while the SQL and
    // the status panel come back as they were and no error box is added.
    EXPECT_FALSE(w.cbAutoRun->isChecked());
    EXPECT_EQ(w.qryDynamic.SQL(), userSql);
    EXPECT_EQ(w.PanelText(0), "earlier");
    EXPECT_EQ(dialogs.messages.size(), 1u) << "only the confirmation";
    EXPECT_EQ(gridRows().value(1), "2|DEADLOCK TUNE");
}

TEST_F(ProcessActionsTest, TextThatIsNoProcessIdNeverReachesAStatementOrAScript) {
    TfmBrindle& w = connected();
    execute(kSessions);
    const QStringList userSql = w.qryDynamic.SQL();
    dialogs.answers = {toolkit::MsgResult::Yes, toolkit::MsgResult::Yes};
    // A statement after a separator, a trailing blank, a sign and empty text each fail the
    // process-id check, so even with Yes answers queued no confirmation is asked, no SQL changes
    // and no temp.sql is written.
    for (const char* text : {"12; shutdown", "12 ", "-1", ""}) {
        w.sSPID = text;
        w.KillSpid1Click();
        w.ShowPlan1Click();
        w.ShowStack1Click();
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w.qryDynamic.SQL(), userSql);
    EXPECT_FALSE(QFile::exists(scriptFile()));
    EXPECT_FALSE(w.meOneByOne->isVisible());
}

TEST_F(ProcessActionsTest, WhileARunIsUnderWayTheActionsStandAside) {
    TfmBrindle& w = connected();
    w.sSPID = "14";
    // bRunning set by hand stands for a run under way, and is cleared again right after the three
    // calls.
    w.bRunning = true;
    w.KillSpid1Click();
    w.ShowPlan1Click();
    w.ShowStack1Click();
    w.bRunning = false;
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(QFile::exists(scriptFile()));
}

TEST_F(ProcessActionsTest, PlanAndStackOfASimulatedSessionComeThroughTheIsqlStandIn) {
    TfmBrindle& w = connectedToServerFile();
    ASSERT_TRUE(w.PanelText(3).endsWith("@sim:" + path("prod.asesim")))
        << w.PanelText(3).toStdString();
    ASSERT_FALSE(sessions().isEmpty());
    const QString spid = grid().Cells(0, 1);
    pick(0, 1);
    w.ShowStack1->trigger();
    EXPECT_TRUE(w.meOneByOne->isVisible());
    // The output pane covers the whole area of the SQL text panel.
    EXPECT_EQ(w.meOneByOne->geometry(), w.paSQLText->rect());
    EXPECT_TRUE(w.meOneByOne->toPlainText().contains("Begin stack trace of spid " + spid))
        << w.meOneByOne->toPlainText().toStdString();
    // Trace flag 3604 is turned on before dbcc stacktrace so dbcc output comes back to the client;
    // each batch ends with go, and every line with CRLF.
    EXPECT_EQ(fileBytes(scriptFile()),
              "dbcc traceon (3604)\r\ngo\r\ndbcc stacktrace(" + spid.toLatin1() + ")\r\ngo\r\n");

    w.ShowPlan1->trigger();
    const QString plan = w.meOneByOne->toPlainText();
    EXPECT_TRUE(plan.contains("(return status = 0)")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("Msg ")) << plan.toStdString();
    EXPECT_TRUE(dialogs.messages.empty());

    // Escape in the SQL editor hides the output pane again.
    w.reSQLs->setFocus();
    QTest::keyClick(w.reSQLs, Qt::Key_Escape);
    EXPECT_FALSE(w.meOneByOne->isVisible());
}

TEST_F(ProcessActionsTest, AClientThatCannotAnswerGivesExecutionFailed) {
    // A one-second wait keeps the hanging case short; the 10 s below bounds the whole action.
    const ScopedVariable oneSecond("FARROWDALE_ISQL_WAIT", "1");
    struct Case {
        const char* what;
        const char* body; // nullptr: no program at all
    };
    const Case cases[] = {{"cannot be started", nullptr},
                          {"writes no output file", clients::kWritesNothing},
                          {"hangs", clients::kHangs}};
    for (const Case& c : cases) {
        const QString program =
            c.body ? clients::writeClient(path("client.sh"), c.body) : path("no-such-isql");
        TfmBrindle& w = withClient(program);
        // An output left from an earlier action is never shown as this one's.
        QFile stale(path("temp.res"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale plan\r\n");
        stale.close();
        // Cleared so that only the plan action's own messages are counted.
        dialogs.messages.clear();
        w.sSPID = "12";
        QElapsedTimer clock;
        clock.start();
        w.ShowPlan1Click();
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
        // All three failures give the same message, trailing blank included, and leave the earlier
        // output in place and hidden.
        EXPECT_EQ(dialogs.messages[0].text, "Execution failed. ") << c.what;
        EXPECT_EQ(dialogs.messages[0].kind, toolkit::MsgKind::Error);
        EXPECT_EQ(w.meOneByOne->toPlainText(), "earlier output") << c.what;
        EXPECT_FALSE(w.meOneByOne->isVisible()) << c.what;
    }
}

TEST_F(ProcessActionsTest, TheClientGetsEachPieceWholeEvenWithBlanks) {
    const QString blankDir = path("tmp dir");
    ASSERT_TRUE(QDir().mkpath(blankDir));
    // TEMP decides where temp.sql and temp.res go and where the client runs, as the echoed cwd
    // shows; its blank, like the password's, must stay inside one argument.
    const ScopedVariable temp("TEMP", blankDir.toStdString());
    TfmBrindle& w = withClient(clients::writeClient(path("client.sh"), clients::kEchoesArguments));
    w.edPassword->setText("pa ss word");
    w.sSPID = "12";
    w.ShowStack1Click();
    // The echo client's CRLF lines come back joined with plain newlines; the list shows the full
    // order of arguments for a password that is set.
    EXPECT_EQ(w.meOneByOne->toPlainText(),
              QStringList({"[-Usa]", "[-Ppa ss word]", "[-SPRODSRV]", "[-i]",
                           "[" + blankDir + "/temp.sql]", "[-o]", "[" + blankDir + "/temp.res]",
                           "[-w]", "[321]", "cwd [" + blankDir + "]"})
                  .join(u'\n'));
    EXPECT_TRUE(w.meOneByOne->isVisible());
}

TEST_F(ProcessActionsTest, AFileFailureShowsItsTextWithShowPlanInTheStatusBar) {
    TfmBrindle& w = withClient(clients::writeClient(path("client.sh"), clients::kAnswers));
    // A directory where temp.res goes cannot be deleted as a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("temp.res/inside"));
    w.sSPID = "12";
    w.ShowStack1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Cannot delete file"))
        << dialogs.messages[0].text.toStdString();
    // The stack action reports a file failure under "ShowPlan:" in panel 1, as the plan action
    // does.
    EXPECT_EQ(w.PanelText(1), "ShowPlan: " + dialogs.messages[0].text);
    EXPECT_EQ(w.meOneByOne->toPlainText(), "earlier output");
}
