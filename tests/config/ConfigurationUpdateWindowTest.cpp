/*
 * Presses the Set button, bbtSetBrindles, on a window connected to a simulated server. Each test
 * then checks the Log tab, the status panel, the message boxes, the grid and the server's own
 * values. A log entry is three lines: a header, the text and a separator. An update logs a heading
 * entry, then one entry per statement, and " - Failed" marks the one that failed. After a success
 * the grid shows the server's values again; after a failure, shown in a box starting "Oups... ",
 * the grid keeps what was typed.
 */
#include "ConfigWindowFixture.h"

namespace {

// Each log entry ends with this line of 43 plus signs.
const QString kSeparator(43, u'+');
const QString kHeader = "Server: Existing DSN Name...; Time: [5/1/2013 9:3:7]     ";
const QString kHeading = "Setting the following configuration parameters:";

// Builds the statement the window sends with the name pasted as given, so a test must pass any
// quote already doubled.
QString statement(const QString& name, const QString& value) {
    return "sybsystemprocs.dbo.sp_configure @configname = \"" + name +
           "\", @configvalue = " + value;
}

// One log entry: the header, the text and the separator.
QStringList entry(const QString& text) {
    return {kHeader, text, kSeparator};
}

} // namespace

TEST_F(ConfigWindowTest, SwitchingPerObjectStatisticsThroughTheGridGovernsItsTables) {
    TfmBrindle& w = loaded();
    const QString name = "per object statistics active";
    const QString table = "select * from master..monProcessActivity";
    // The monitoring table answers before the loop, so a later failure could only come from the
    // switch.
    ASSERT_EQ(failureOf(table), QString());
    for (const QString value : {"0", "1"}) {
        w.reLog->clear();
        // Each update logs the heading and one statement, then reloads. The configured value, the
        // run value and the server's value all show what was typed.
        typeInto(rowOf(name), 3, value);
        w.bbtSetBrindles->click();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(logLines(), entry(kHeading) + entry(statement(name, value)));
        EXPECT_EQ(w.PanelText(1), "Configurations Updated...");
        EXPECT_EQ(options().Cells(3, rowOf(name)), value); // read back from the server
        EXPECT_EQ(options().Cells(4, rowOf(name)), value);
        EXPECT_EQ(serverValue(name), value);
    }
    w.reLog->clear();
    // Nothing differs now, so only the heading is logged. With the switch left at 1, the table
    // still answers.
    w.bbtSetBrindles->click(); // nothing differs: only the heading, and a reload
    EXPECT_EQ(logLines(), entry(kHeading));
    EXPECT_EQ(w.PanelText(1), "Configurations Updated...");
    EXPECT_EQ(failureOf(table), QString());
}

TEST_F(ConfigWindowTest, SwitchingMonitoringOffMakesItsTablesAnswerWithTheServersError) {
    TfmBrindle& w = loaded();
    // setConfValue writes the cell directly, without the editor.
    setConfValue("per object statistics active", "0");
    w.bbtSetBrindles->click();
    const QString failure = failureOf("select * from master..monProcessActivity");
    // The server's error names both the table and the parameter that governs it.
    EXPECT_TRUE(failure.contains("monProcessActivity")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("per object statistics active")) << failure.toStdString();
}

TEST_F(ConfigWindowTest, TheFullScopeRefusesTheUpdate) {
    TfmBrindle& w = loaded();
    // With every parameter shown, the update is refused before any log line or statement. The
    // server keeps 1 and the grid keeps the typed 0.
    w.cbAllConfigs->setChecked(true);
    setConfValue("deadlock pipe active", "0");
    w.reLog->clear();
    w.bbtSetBrindles->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, toolkit::MsgKind::Error);
    EXPECT_EQ(dialogs.messages[0].text, "Only the Monitoring Configurations can be set...");
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());
    EXPECT_EQ(serverValue("deadlock pipe active"), "1");
    EXPECT_EQ(options().Cells(3, rowOf("deadlock pipe active")), "0");
}

TEST_F(ConfigWindowTest, AFailureStopsTheUpdateAtItsRowAndLeavesTheGridAsTyped) {
    // The second of three changed rows fails: refused by the server, or held back here.
    const struct {
        QString value;
        QString message; // part of the error shown after "Oups... "
    } cases[] = {
        {"-5", "Illegal value"},
        {"2147483648", "Valid range"},
        {"99999999999999999999", "Implicit conversion"},
        {"1; kill 12", "\"deadlock pipe max messages\" was not set: its value must be a whole "
                       "number, not \"1; kill 12\"."},
        {"1 shutdown", "must be a whole number"},
        {"abc", "must be a whole number"},
        {"", "must be a whole number"},
    };
    // Server refusals (-5, an out-of-range value, 20 digits) and values the window holds back all
    // stop at the second row: the first row is sent and the third is not.
    for (const auto& c : cases) {
        TfmBrindle& w = loaded();
        const int first = rowOf("deadlock pipe active");
        const int second = rowOf("deadlock pipe max messages");
        const int third = rowOf("errorlog pipe active");
        ASSERT_TRUE(first < second && second < third);
        // A name with blanks around it is sent trimmed and shown as it stands.
        options().SetCells(0, first, " deadlock pipe active  ");
        options().SetCells(3, first, "0");
        options().SetCells(3, second, c.value);
        options().SetCells(3, third, "0");
        w.reLog->clear();
        w.SetPanelText(1, "earlier");
        w.bbtSetBrindles->click();

        ASSERT_EQ(dialogs.messages.size(), 1u) << c.value.toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
        EXPECT_TRUE(dialogs.messages[0].text.contains(c.message))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(logLines(),
                  entry(kHeading) + entry(statement("deadlock pipe active", "0")) +
                      entry(statement("deadlock pipe max messages", c.value) + " - Failed"));
        // The panel replaces "earlier" with the name of the last row that was set.
        EXPECT_EQ(w.PanelText(1), "Set -  deadlock pipe active  ");
        EXPECT_EQ(serverValue("deadlock pipe active"), "0");
        // The third row never reached the server, which keeps 1, while the grid keeps the typed 0
        // because nothing is reloaded after a failure.
        EXPECT_EQ(serverValue("errorlog pipe active"), "1");
        EXPECT_EQ(options().Cells(3, second), c.value);
        EXPECT_EQ(options().Cells(3, third), "0");
        dialogs.messages.clear();
        // Destroys this case's window before the next case calls loaded().
        window.reset();
    }
}

TEST_F(ConfigWindowTest, AQuoteInANameOrALostConnectionFailsCleanly) {
    TfmBrindle& w = loaded();
    const int row = rowOf("deadlock pipe active");
    // The quote is doubled in the statement, so the whole cell stays inside the name literal. The
    // server refuses it, and the value stays 1.
    options().SetCells(0, row, "deadlock pipe active\", @configvalue = 0 --");
    options().SetCells(3, row, "0");
    w.reLog->clear();
    w.bbtSetBrindles->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
    // mid(3) skips the heading entry.
    EXPECT_EQ(logLines().mid(3),
              entry(statement("deadlock pipe active\"\", @configvalue = 0 --", "0") + " - Failed"));
    EXPECT_EQ(serverValue("deadlock pipe active"), "1");

    // The connection is gone between the load and the update.
    options().SetCells(0, row, "deadlock pipe active");
    // Closing the connection and pointing it at a file in a directory that does not exist makes
    // the next statement fail.
    w.ADOConn.Close();
    w.ADOConn.SetConnectionString("Provider=MSDASQL.1;User ID=sa;Data Source=sim:" +
                                  path("missing/dir/x.asesim") + ";Password=");
    w.reLog->clear();
    w.bbtSetBrindles->click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith("Oups... "));
    EXPECT_EQ(logLines().mid(3), entry(statement("deadlock pipe active", "0") + " - Failed"));
    // The grid keeps the typed value after this failure as well.
    EXPECT_EQ(options().Cells(3, row), "0");
}

TEST_F(ConfigWindowTest, AnEmptyGridSendsNothing) {
    // Without Get Configs the grid holds no parameters, so only the heading is logged before the
    // reload fills it.
    TfmBrindle& w = connected();
    w.bbtSetBrindles->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(logLines(), entry(kHeading));
    EXPECT_EQ(w.PanelText(1), "Configurations Updated...");
    EXPECT_GT(names().size(), 10); // the update reloads the grid from the server
}
