/*
 * Runs statements through the execution tab of TfmBrindle against tempdb tables. It checks what
 * reaches the result grid, the status panels, the log, the results file and the error dialogs.
 * ExecutionWindowTest adds withTable, which connects and creates and fills tempdb..t with numbered
 * rows, and addRows, which inserts more rows between runs. The tests cover appending versus
 * replacing results, one title versus one per run, line-by-line runs, timed runs through
 * tmRunSQLTimer, Escape aborts, the grid's row limit, and actions pressed while rows are placed.
 * They also cover values that are wide, long, null or hold delimiters and line breaks.
 */
#include "tests/support/ExecWindowFixture.h"

namespace {

// Rows 1..count of tempdb..t, inserted a few hundred to a batch.
QStringList insertBatches(int first, int count) {
    QStringList batches;
    QString batch;
    // With a count of 0 the loop never runs and no batch is returned, so withTable(0) only creates
    // the table.
    for (int n = first; n < first + count; ++n) {
        batch += QStringLiteral("insert into tempdb..t (n, s) values (%1, \"row %1\")\n").arg(n);
        // A batch closes after every 500th row and after the last one; count 1200 from 1 gives
        // batches of 500, 500 and 200.
        if ((n - first) % 500 == 499 || n == first + count - 1) {
            batches.append(batch);
            batch.clear();
        }
    }
    return batches;
}

} // namespace

class ExecutionWindowTest : public ExecWindowTest {
protected:
    // Connects, creates tempdb..t with an int and a short text column, and fills rows 1 to rows
    // with s set to "row n".
    TfmBrindle& withTable(int rows) {
        TfmBrindle& w = connected();
        prepare("create table tempdb..t (n int, s varchar(20))");
        addRows(1, rows);
        return w;
    }
    void addRows(int first, int count) {
        for (const QString& batch : insertBatches(first, count))
            prepare(batch);
    }
};

TEST_F(ExecutionWindowTest, AutomaticRunsPlaceRowsAsTheTwoOptionsSay) {
    struct Case {
        bool sumResults;
        bool oneTitle;
        QStringList grid; // after three runs over a table that gains a row before each
    };
    // Without sum results each run replaces the grid, so only the last run's three rows show. With
    // it, rows accumulate, and without one title each run adds its own title row before its rows.
    const Case cases[] = {
        {false, true, {"n|s", "1|row 1", "2|row 2", "3|row 3"}},
        {false, false, {"n|s", "1|row 1", "2|row 2", "3|row 3"}},
        {true, true, {"n|s", "1|row 1", "1|row 1", "2|row 2", "1|row 1", "2|row 2", "3|row 3"}},
        {true,
         false,
         {"n|s", "1|row 1", "n|s", "1|row 1", "2|row 2", "n|s", "1|row 1", "2|row 2", "3|row 3"}},
    };
    for (const Case& c : cases) {
        TfmBrindle& w = withTable(0);
        w.cbAppend->setChecked(c.sumResults);
        w.cbKeepTitle->setChecked(c.oneTitle);
        w.cbAutoRun->setChecked(true);
        w.reSQLs->setPlainText("select n, s\nfrom tempdb..t\norder by n");
        for (int run = 1; run <= 3; ++run) {
            // One new row before each run, so the runs return 1, 2 and 3 rows.
            addRows(run, 1);
            // Calling the tick handler directly runs what a timer tick runs.
            w.tmRunSQLTimer();
        }
        EXPECT_EQ(gridRows(), c.grid) << c.sumResults << c.oneTitle;
        EXPECT_EQ(w.PanelText(0), "ET: 09:03:07");
        EXPECT_EQ(w.PanelText(1), "Done.");
        // The current row ends on the last placed row, and panel 2 reports that row.
        EXPECT_EQ(grid().Row(), grid().RowCount() - 1);
        EXPECT_EQ(w.PanelText(2), QStringLiteral("At row: %1").arg(grid().RowCount() - 1));
        EXPECT_EQ(w.qryDynamic.SQL(),
                  QStringList({"/**/", "select n, s", "from tempdb..t", "order by n"}));
        EXPECT_TRUE(dialogs.messages.empty());
        window.reset();
    }
}

TEST_F(ExecutionWindowTest, AnAppendingRunStartsAtTheFirstRowWhoseFirstCellIsEmpty) {
    TfmBrindle& w = withTable(2);
    w.cbAppend->setChecked(true);

    // A full grid gains an empty row; an empty result leaves it for the next run.
    fillGrid({{"n", "s"}, {"9", "old"}});
    // An empty result still adds one empty row after a full grid, and the next run writes into it,
    // giving three rows in all.
    execute("select n, s from tempdb..t where n > 5");
    EXPECT_EQ(grid().RowCount(), 3);
    EXPECT_EQ(gridRows(), QStringList({"n|s", "9|old"}));
    execute("select n, s from tempdb..t where n = 2");
    EXPECT_EQ(gridRows(), QStringList({"n|s", "9|old", "2|row 2"}));

    // An empty first cell inside earlier rows is free: the run writes over it and on.
    fillGrid({{"n", "s"}, {"7", "a"}, {"", "b"}, {"8", "c"}, {"9", "d"}});
    // Result rows 1 and 2 land in row 2, whose first cell was empty, and in row 3, overwriting
    // "8|c"; row 4 is untouched.
    execute("select n, s from tempdb..t order by n");
    EXPECT_EQ(gridRows(), QStringList({"n|s", "7|a", "1|row 1", "2|row 2", "9|d"}));

    // A wider result widens the grid; a narrower one never narrows it.
    execute("select n, s, n as m from tempdb..t where n = 1");
    EXPECT_EQ(grid().ColCount(), 3);
    execute("select n from tempdb..t where n = 2");
    EXPECT_EQ(grid().ColCount(), 3);
    // Rows 5 and 6: the narrower result leaves the extra column empty.
    EXPECT_EQ(gridRows().mid(5), QStringList({"1|row 1|1", "2||"}));
}

TEST_F(ExecutionWindowTest, ASingleRunWithoutSumResultsResetsTheGridToTheResult) {
    TfmBrindle& w = withTable(0);
    fillGrid({{"a", "b", "c", "d"}, {"1", "2", "3", "4"}, {"5", "6", "7", "8"}});
    // The comment line is dropped and leading blanks are trimmed from each line before sending, as
    // the sent SQL below shows.
    w.reSQLs->setPlainText("--a comment line\nselect n, s\n   from tempdb..t");
    w.cbLog->setChecked(true);
    w.btSQLExec->click();
    // The grid is reset to the result's shape: a title row plus one more row, though only the
    // title is listed since the table is empty.
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(grid().ColCount(), 2);
    EXPECT_EQ(gridRows(), QStringList({"n|s"}));
    EXPECT_EQ(w.qryDynamic.SQL(), QStringList({"/**/", "select n, s", "from tempdb..t"}));
    // The log holds the sent lines followed by the plus-sign separator.
    EXPECT_TRUE(w.reLog->toPlainText().contains("/**/\nselect n, s\nfrom tempdb..t\n+++"));
}

TEST_F(ExecutionWindowTest, LineByLineRunsEachLineAndSkipsOnlyLinesThatStartWithTheComment) {
    TfmBrindle& w = withTable(2);
    w.cbOneByOne->setChecked(true);
    w.cbLog->setChecked(true);
    execute("select n from tempdb..t where n = 1\n--select s from tempdb..t\n\n  select s as x "
            "from tempdb..t where n = 2  ");
    // Line by line, the grid is seven columns wide, and each statement adds its own title row
    // followed by its rows.
    EXPECT_EQ(grid().ColCount(), 7);
    EXPECT_EQ(gridRows(), QStringList({"n||||||", "1||||||", "x||||||", "row 2||||||"}));
    // meOneByOne lists only the statements run: the "--" line and the blank line are gone and
    // outer blanks are trimmed.
    EXPECT_EQ(w.meOneByOne->toPlainText(),
              "select n from tempdb..t where n = 1\nselect s as x from tempdb..t where n = 2");
    EXPECT_EQ(w.reLog->toPlainText().count("/**/"), 2);
    EXPECT_EQ(w.PanelText(1), "Done.");

    // Blanks before "--" make a statement of it; the server finds nothing to run and the
    // run stops there.
    w.cbAutoRun->setChecked(true);
    execute("select n from tempdb..t where n = 1\n  --select s from tempdb..t\nselect 3 as c");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
    // The failure clears cbAutoRun, keeps the rows placed before it, and leaves panel 1 naming the
    // statement that failed.
    EXPECT_FALSE(w.cbAutoRun->isChecked());
    EXPECT_EQ(gridRows(), QStringList({"n||||||", "1||||||"}));
    EXPECT_EQ(w.PanelText(1), "Executing: --select s from tempdb..t");
    // Both statements sent in this run were logged, the failing one too, bringing the count to
    // three.
    EXPECT_EQ(w.reLog->toPlainText().count("/**/"), 3);
}

TEST_F(ExecutionWindowTest, ARejectedStatementUnchecksAutoExecAndKeepsTheGrid) {
    TfmBrindle& w = connected();
    fillGrid({{"A", "B"}, {"1", "2"}});
    w.cbAutoRun->setChecked(true);
    w.cbLog->setChecked(true);
    w.reSQLs->setPlainText("select * from nosuchtable");
    // The tick sends the statement once, and the server rejects it.
    w.tmRunSQLTimer();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, toolkit::MsgKind::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, toolkit::MsgButtons::Ok);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
    EXPECT_GT(dialogs.messages[0].text.size(), 8);
    // The rejection clears cbAutoRun, leaves the grid as it was, and writes nothing to the log
    // even with cbLog ticked.
    EXPECT_FALSE(w.cbAutoRun->isChecked());
    EXPECT_EQ(gridRows(), QStringList({"A|B", "1|2"}));
    EXPECT_EQ(w.PanelText(0), "ET: 09:03:07");
    // Panel 1 keeps the text set before sending, since no completion text follows a failure.
    EXPECT_EQ(w.PanelText(1), "Executing Query.  Please be patient...");
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());

    w.tmRunSQLTimer(); // unchecked: nothing more is sent
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(ExecutionWindowTest, EscapeStopsPlacingALargeResult) {
    TfmBrindle& w = withTable(20000);
    // Escape is pressed from the event pump while rows are being placed.
    pressEscapeAtNextPump(w);
    execute("select n, s from tempdb..t order by n");
    const int placed = grid().RowCount() - 1;
    EXPECT_GT(placed, 0);
    // Some but not all rows were placed, and panel 0 counts them with an aborted mark.
    EXPECT_LT(placed, 20000);
    EXPECT_EQ(w.PanelText(0), QStringLiteral("...Rows: %1... [aborted]").arg(placed));
    EXPECT_EQ(w.PanelText(1), "Done.");
    // The last placed row holds its own row number, since rows come in order from n = 1.
    EXPECT_EQ(grid().Cells(0, placed), QString::number(placed));
    EXPECT_FALSE(w.qryDynamic.Active());

    // Line by line, the abort holds for the rest of the run: every later statement
    // is still sent, and stops at its first row that grows the grid.
    w.cbOneByOne->setChecked(true);
    pressEscapeAtNextPump(w);
    execute("select n, s from tempdb..t order by n\nselect s, n from tempdb..t order by n");
    const int secondTitle = int(gridRows().indexOf("s|n|||||"));
    ASSERT_GT(secondTitle, 1);
    // The second statement placed its title and exactly one row before stopping.
    EXPECT_EQ(grid().RowCount(), secondTitle + 2);
    EXPECT_EQ(grid().Cells(0, secondTitle + 1), "row 1");
    EXPECT_EQ(w.PanelText(0), QStringLiteral("...Rows: %1... [aborted]").arg(secondTitle + 1));
    EXPECT_EQ(w.PanelText(1), "Done.");
}

TEST_F(ExecutionWindowTest, WideLongAndNullValuesReachTheGridAndTheFileWhole) {
    TfmBrindle& w = connected();
    QStringList columns;
    // A 300-column select checks that wide results keep every column and its title.
    for (int c = 1; c <= 300; ++c)
        columns.append(QStringLiteral("%1 as c%1").arg(c));
    execute("select " + columns.join(", "));
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(grid().ColCount(), 300);
    EXPECT_EQ(grid().Cells(299, 0), "c300");
    EXPECT_EQ(grid().Cells(299, 1), "300");

    // A 100,000-character text value, then a row holding only nulls.
    const QString longText(100000, u'x');
    prepare("create table tempdb..big (v text null, w int null)");
    prepare("insert into tempdb..big (v, w) values (\"" + longText + "\", 1)");
    prepare("insert into tempdb..big (v, w) values (null, null)");
    execute("select v, w from tempdb..big");
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(gridRows(), QStringList({"v|w", longText + "|1"}));
    EXPECT_EQ(grid().RowCount(), 3); // the NULL row is there, empty

    const QString file = path("big.xls");
    // The path queued in fileAnswers is the file the save writes to.
    dialogs.fileAnswers = {file};
    w.cbAutoSaveResult->setChecked(true);
    w.btSaveSQLRes->click();
    EXPECT_EQ(fileBytes(file), "v^w\r\n" + longText.toUtf8() + "^1\r\n"); // the NULL row is blank
}

TEST_F(ExecutionWindowTest, TimedRunsStreamExactlyTheNewRowsIntoTheResultsFile) {
    TfmBrindle& w = withTable(0);
    const QString file = path("stream.csv");
    dialogs.fileAnswers = {file};
    w.cbAppend->setChecked(true);
    w.cbAutoRun->setChecked(true);
    w.cbAutoSaveResult->setChecked(true);
    // Each run selects only the newest row, so with sum results the grid gains one row per run.
    w.reSQLs->setPlainText("select n, s from tempdb..t where n = (select max(n) from tempdb..t)");
    QByteArray expected = "n^s\r\n";
    for (int run = 1; run <= 3; ++run) {
        addRows(run, 1);
        w.tmRunSQLTimer();
        expected += QStringLiteral("%1^row %1\r\n").arg(run).toUtf8();
        // After each run the file holds the title and exactly the rows added so far, with none
        // written twice.
        EXPECT_EQ(fileBytes(file), expected) << run;
    }
    // Title at row 0 and data at rows 1 to 3 are saved, so the next save starts at row 4.
    EXPECT_EQ(w.iSaveFromRow, 4);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExecutionWindowTest, ARunSaveLogClearOrConnectPressedWhileRowsArePlacedIsSkipped) {
    TfmBrindle& w = withTable(20000);
    const QString file = path("skipped.xls");
    dialogs.fileAnswers = {file};
    w.cbAutoSaveResult->setChecked(true);
    bool pressed = false;
    // Fires from the event pump while the 20,000 rows are being placed and presses run, save, log,
    // clear and OK.
    QTimer::singleShot(0, &w, [&] {
        pressed = true;
        w.btSQLExec->click();
        w.btSaveSQLRes->click();
        w.btLogSQLResults->click();
        w.bbtClearaResults->click();
        w.btOk->click();
    });
    execute("select n, s from tempdb..t order by n");
    EXPECT_TRUE(pressed);
    // The run finished whole, and none of the presses led to a second run, a clear, a saved file
    // or log text.
    EXPECT_EQ(grid().RowCount(), 20001);
    EXPECT_EQ(grid().Cells(0, 1), "1");
    EXPECT_EQ(grid().Cells(1, 20000), "row 20000");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExecutionWindowTest, RowsPastTheSixteenBitLimitEndTheRunAndKeepWhatWasPlaced) {
    TfmBrindle& w = withTable(10);
    // 32,760 filled rows leave room for only 8 more before the grid reaches 32,768.
    grid().SetRowCount(32760);
    for (int r = 0; r < 32760; ++r)
        grid().SetCells(0, r, QString::number(r));
    w.cbAppend->setChecked(true);
    w.cbAutoRun->setChecked(true);
    execute("select n from tempdb..t order by n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
    EXPECT_FALSE(w.cbAutoRun->isChecked());
    // Result rows 1 to 8 fill grid rows 32,760 to 32,767; the ninth would pass the limit, so the
    // run ends with an error box and clears cbAutoRun.
    EXPECT_EQ(grid().RowCount(), 32768);
    EXPECT_EQ(grid().Cells(0, 32759), "32759");
    EXPECT_EQ(grid().Cells(0, 32760), "1");
    EXPECT_EQ(grid().Cells(0, 32767), "8");
}

TEST_F(ExecutionWindowTest, AResultPastTheRowLimitEndsWithTheCountOfEveryRowPlaced) {
    TfmBrindle& w = withTable(182); // joined with itself: 33,124 rows, more than the grid takes
    execute("select a.n as i, b.n as j from tempdb..t a, tempdb..t b order by a.n, b.n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
    EXPECT_EQ(grid().RowCount(), 32768);
    // Grid row 32,767 holds the 32,767th result row; with 182 rows per i that is i = 181 and j =
    // 7, since 180 × 182 + 7 = 32,767.
    EXPECT_EQ(grid().Cells(0, 32767), "181");
    EXPECT_EQ(grid().Cells(1, 32767), "7");
    // Panel 0 counts the 32,767 rows placed, not the result's total.
    EXPECT_EQ(w.PanelText(0), "...Rows: 32767...");
}

TEST_F(ExecutionWindowTest, DelimitersLineBreaksAndNonBmpTextReachTheGridAndTheFileAsTheyStand) {
    TfmBrindle& w = connected();
    prepare("create table tempdb..odd (a varchar(40) null, b varchar(40) null, n int null)");
    const QString delimited = QStringLiteral("x^y,z");
    const QString broken = QStringLiteral("line\r\nbreak\nend");
    // Text outside the basic multilingual plane, held as surrogate pairs.
    const QString astral = QString::fromUtf16(u"\U0001F600 caf\u00e9 \U00010348");
    prepare("insert into tempdb..odd (a, b, n) values (\"" + delimited + "\", \"" + broken +
            "\", -7)");
    prepare("insert into tempdb..odd (a, b, n) values (\"" + astral + "\", null, null)");
    prepare("insert into tempdb..odd (a, b, n) values (null, null, null)");
    execute("select a, b, n from tempdb..odd");
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(grid().RowCount(), 4);
    // The delimiter, comma and line breaks stay inside their cells, null cells read empty, and the
    // all-null row is counted in RowCount but not listed.
    EXPECT_EQ(gridRows(), QStringList({"a|b|n", delimited + "|" + broken + "|-7", astral + "||"}));

    const QString file = path("odd.xls");
    dialogs.fileAnswers = {file};
    w.cbAutoSaveResult->setChecked(true);
    w.btSaveSQLRes->click();
    // The file writes cells unquoted with ^ between them, and the all-null row is blank and so
    // left out.
    EXPECT_EQ(fileBytes(file), "a^b^n\r\n" + (delimited + "^" + broken + "^-7\r\n").toUtf8() +
                                   (astral + "^^\r\n").toUtf8());
}
