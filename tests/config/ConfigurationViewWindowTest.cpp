/*
 * Drives the configuration tab of TfmBrindle through the ConfigWindowTest fixture. It covers
 * loading options into the sgMonOptions grid, switching between the monitoring group and the full
 * list with cbAllConfigs, finding names, logging to reLog, and loads that fail or are pressed
 * during another run. Each test starts from loaded(), open() or connected(). It reads the grid
 * back through options(), names() and rowOf(), and checks dialogs.messages for error boxes. Grid
 * row 0 holds the column titles and data starts at row 1, so grid rows and view rows differ by
 * one.
 */
#include "ConfigWindowFixture.h"

#include "config/ConfigurationQuery.h"

#include <QGroupBox>
#include <QHeaderView>

namespace {

// A line of 43 plus signs that the log writes after each heading block and after the last row.
const QString kSeparator(43, u'+');
// The heading line the log writes before each block; its trailing blanks are part of the expected
// text, since log lines are compared whole.
const QString kHeader = "Server: Existing DSN Name...; Time: [5/1/2013 9:3:7]     ";
// Titles of the six grid columns as read from row 0; columns 3, 4 and 5 hold the configured, run
// and default values checked below.
const QStringList kTitles{"Configuration Name", "Unit",      "Type",
                          "Conf. Value",        "Run Value", "Def. Value"};

} // namespace

TEST_F(ConfigWindowTest, TheMonitoringScopeListsTheMonitoringGroupByNameAndTheFullScopeMore) {
    TfmBrindle& w = loaded();
    EXPECT_EQ(w.TabIndex(), 0);
    EXPECT_TRUE(w.gbBrindles->isVisible());
    EXPECT_EQ(w.PanelText(1), "Configurations retrieved.");
    EXPECT_TRUE(dialogs.messages.empty());
    // Cells takes the column first and the row second, so this walks across the title row.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(options().Cells(c, 0), kTitles[c]);
    const QStringList monitoring = names();
    for (const char* name : {"enable monitoring", "per object statistics active",
                             "deadlock pipe active", "SQL batch capture", "wait event timing"})
        EXPECT_TRUE(monitoring.contains(name)) << name;
    EXPECT_FALSE(monitoring.contains("number of user connections"));
    // The group comes back in ascending name order, and rowOf relies on finding each name once.
    EXPECT_TRUE(std::is_sorted(monitoring.begin(), monitoring.end()));
    const int row = rowOf("per object statistics active");
    EXPECT_EQ(options().Cells(3, row), "1");
    EXPECT_EQ(options().Cells(4, row), "1");
    EXPECT_EQ(options().Cells(5, row), "0");
    // Unticked, the query is the monitoring-group form; the full-scope form is checked after the
    // tick below.
    EXPECT_EQ(w.qryDynamic.SQL(), config::configurationQueryLines(false));
    EXPECT_TRUE(w.qryDynamic.Active());

    // Ticking the box reloads at once in the full scope; unticking brings the group back.
    w.SetPanelText(1, QString());
    // The panel was blanked first, so the message read next can only come from the reload that the
    // tick itself starts.
    w.cbAllConfigs->setChecked(true);
    EXPECT_EQ(w.PanelText(1), "Configurations retrieved.");
    EXPECT_EQ(w.qryDynamic.SQL(), config::configurationQueryLines(true));
    // The full scope adds at least 50 names, and group members such as the pipe option stay in it.
    EXPECT_GE(names().size(), monitoring.size() + 50);
    EXPECT_TRUE(names().contains("number of user connections"));
    EXPECT_TRUE(names().contains("deadlock pipe active"));
    w.cbAllConfigs->setChecked(false);
    // Unticking reloads the group and gives back exactly the earlier names in the same order.
    EXPECT_EQ(names(), monitoring);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ConfigWindowTest, WithoutAConnectionNothingIsReadButTheScopeWaitsForTheNextLoad) {
    TfmBrindle& w = open();
    // With no connection, the scope tick, load, log and update each leave the grid at two empty
    // rows, the log and panel empty, and no error box.
    w.cbAllConfigs->setChecked(true);
    w.bbtGetConfigs->click();
    w.btLogConfiguration->click();
    w.bbtSetBrindles->click();
    EXPECT_EQ(options().RowCount(), 2);
    EXPECT_EQ(options().Cells(0, 0), QString());
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());
    EXPECT_TRUE(w.PanelText(1).isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    // The first window is dropped before a connected one is opened.
    window.reset();

    TfmBrindle& again = connected();
    {
        // The blocker sets the box without firing its toggled handler, so no load runs here; the
        // explicit load that follows must still read the full scope from the box.
        const QSignalBlocker quiet(again.cbAllConfigs);
        again.cbAllConfigs->setChecked(true);
    }
    again.bbtGetConfigs->click();
    EXPECT_EQ(again.qryDynamic.SQL(), config::configurationQueryLines(true));
}

TEST_F(ConfigWindowTest, FindWalksTheNamesBelowTheCurrentRow) {
    TfmBrindle& w = loaded();
    toolkit::StringGrid& grid = options();
    const int pipe = rowOf("deadlock pipe active");
    // The pipe row must lie below row 1, because the search only looks at rows below the current
    // one.
    ASSERT_GT(pipe, 1);
    w.edFindConfig->setText("PIPE");
    w.btFindConfig->click();
    EXPECT_EQ(grid.Row(), pipe);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(w.PanelText(0), QStringLiteral("Searched row [%1]").arg(pipe));
    EXPECT_EQ(w.sgMonOptions->currentIndex().row(), pipe - 1); // the view follows
    // A second press continues below the found row and stops at the next name holding the text,
    // which also shows the match ignores case and takes substrings.
    w.btFindConfig->click();
    EXPECT_EQ(names()[grid.Row() - 1], "deadlock pipe max messages");

    // Blanks only: every row below is examined, none matches, the search ends on row 1.
    w.edFindConfig->setText("   ");
    w.btFindConfig->click();
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(w.PanelText(0), "Search Done");

    // From row 1 the first data row is never examined.
    w.edFindConfig->setText(names().front());
    w.btFindConfig->click();
    EXPECT_EQ(w.PanelText(0), "Search Done");

    // An empty box does nothing at all.
    w.SetPanelText(0, "before");
    // bAbort is set beforehand to show that even an empty search clears it before returning.
    grid.SetRow(3);
    w.bAbort = true;
    w.edFindConfig->clear();
    w.btFindConfig->click();
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(w.PanelText(0), "before");
    EXPECT_FALSE(w.bAbort);
}

TEST_F(ConfigWindowTest, ATypedValueStaysUntilTheNextLoad) {
    TfmBrindle& w = loaded();
    const int row = rowOf("wait event timing");
    // Types 7 into column 3, the configured value, of that row.
    typeInto(row, 3, "7");
    // Only widths change: the update reads the configured value by its place.
    EXPECT_FALSE(w.sgMonOptions->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(options().Cells(3, row), "7");
    // A search does not reload the grid, so the typed value survives it.
    w.edFindConfig->setText("timing");
    w.btFindConfig->click();
    EXPECT_EQ(options().Cells(3, row), "7");

    // The log reads the server afresh, so a typed value is never logged.
    w.btLogConfiguration->click();
    // Logging also refreshes the grid, so the typed 7 gives way to the server's 1.
    EXPECT_EQ(options().Cells(3, row), "1");
    EXPECT_TRUE(logLines().contains("wait event timing = 1"));
}

TEST_F(ConfigWindowTest, LogWritesTheQueryTheHeadingTheRowsAndTheClosingLine) {
    // Each pass uses a fresh connected window, once without and once with full logging.
    for (const bool full : {false, true}) {
        TfmBrindle& w = connected();
        w.cbAllConfigs->setChecked(true);
        w.cbFullLogging->setChecked(full);
        w.reLog->clear();
        w.btLogConfiguration->click();
        QStringList expected;
        // Full logging first writes the heading, the query lines and a separator before the usual
        // block.
        if (full)
            expected << kHeader << config::configurationQueryLines(true) << kSeparator;
        expected << kHeader << "Logging Current Configuration" << kSeparator;
        const QStringList all = names();
        // More than 90 names shows the full scope was loaded before the log was written.
        ASSERT_GT(all.size(), 90);
        for (int r = 1; r <= all.size(); ++r)
            expected << all[r - 1] + " = " + options().Cells(3, r);
        expected << kSeparator;
        EXPECT_EQ(logLines(), expected) << full;
        EXPECT_TRUE(logLines().contains("per object statistics active = 1"));
        EXPECT_EQ(w.PanelText(1), "Configurations Logged to the LOG Tab.");
        EXPECT_EQ(w.TabIndex(), 0);
        window.reset();
    }
}

TEST_F(ConfigWindowTest, AFailedLoadSaysWhyKeepsTheGridAndTheLogStillRecordsIt) {
    TfmBrindle& w = loaded();
    const QStringList before = names();
    // Closing the connection and pointing it at a file under a directory that does not exist makes
    // the next load fail.
    w.ADOConn.Close();
    w.ADOConn.SetConnectionString("Provider=MSDASQL.1;User ID=sa;Data Source=sim:" +
                                  path("missing/dir/x.asesim") + ";Password=");
    w.SetPanelText(1, "earlier");
    // The failed load shows one error box whose text is the fixed prefix plus a reason, keeps the
    // earlier panel text and keeps every earlier name.
    w.bbtGetConfigs->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, toolkit::MsgKind::Error);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
    EXPECT_GT(dialogs.messages[0].text.size(), 8);
    EXPECT_EQ(w.PanelText(1), "earlier");
    EXPECT_EQ(names(), before);

    // Logging reloads too, so it raises a second error box, yet it still logs the kept rows; the
    // first three log lines are heading, title and separator, so mid(3, 2) is the first two rows.
    w.btLogConfiguration->click();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(logLines().mid(3, 2), QStringList({before[0] + " = " + options().Cells(3, 1),
                                                 before[1] + " = " + options().Cells(3, 2)}));
    EXPECT_EQ(w.PanelText(1), "Configurations Logged to the LOG Tab.");
}

TEST_F(ConfigWindowTest, ConfigurationActionsPressedFromThePumpOfARunAreSkipped) {
    TfmBrindle& w = connected();
    // A 150-row table joined with itself gives 22,500 rows, enough for the timer to fire while
    // rows are still being placed.
    prepare("create table tempdb..n (i int)");
    QString batch;
    for (int i = 0; i < 150; ++i)
        batch += QStringLiteral("insert into tempdb..n (i) values (%1)\n").arg(i);
    prepare(batch);
    options().SetCells(3, 1, "0"); // a change the update would try to send
    bool pressed = false;
    // The single-shot timer fires from the event pump during the run and presses every
    // configuration action there.
    QTimer::singleShot(0, &w, [&] {
        pressed = true;
        w.bbtGetConfigs->click();
        w.btLogConfiguration->click();
        w.bbtSetBrindles->click();
        w.cbAllConfigs->setChecked(true);
    });
    execute("select a.i, b.i from tempdb..n a, tempdb..n b");
    EXPECT_TRUE(pressed);
    EXPECT_EQ(grid().RowCount(), 150 * 150 + 1); // the run read its whole result
    EXPECT_EQ(w.PanelText(1), "Done.");
    // None of the pressed actions ran: no load filled the grid, nothing was logged and no error
    // box appeared, though the box itself still took the tick.
    EXPECT_EQ(options().Cells(0, 0), QString());
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(w.cbAllConfigs->isChecked());
}
