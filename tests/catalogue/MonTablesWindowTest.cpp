// The monitoring table list on a window connected to the simulated server:
// the load after a connect, "Is Conf.", selection, the four sort buttons and
// the buttons' places over the columns.

#include "simulator/system/Catalogue.h"
#include "tests/support/CatalogueWindowFixture.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QToolButton>
#include <algorithm>

namespace {

// Tests for the monitoring-table list on TfmBrindle connected to the simulated server. Each test
// builds the window through the fixture's open, connected or loaded helpers, then drives it with
// clicks, keys and direct calls. It checks the grid cells against the simulator's own table
// definitions. The load is checked against requirement lines held in slMonRequirements, and
// selection fills the description and "Required Confs" labels. Each sort button keeps its own
// direction in a "tag" property, and a window without a connection ignores loads, sorts, selection
// and Enter.
QString simDescription(const QString& table) {
    return QString::fromStdString(sim::findMonitoringTable(table.toStdString())->description);
}

// Expected stConfRequired text for monDeadLock: the fixed prefix, then its parameters joined by ";
// ". A table whose line says None shows "None" after the prefix, and a table with no line shows
// the bare prefix.
const QString kDeadLockConfs = "Required Confs: deadlock pipe active; deadlock pipe max messages";

} // namespace

TEST_F(CatalogueWindowTest, AConnectLandsOnTheMonTablesTabWithEveryTableByNameAndItsState) {
    TfmBrindle& w = open();
    w.cbDb->setEditText("sim::memory:");
    w.btOk->click();
    // The message text is only streamed when the assertion fails, so front() is only reached while
    // messages holds at least one entry.
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    EXPECT_EQ(w.TabIndex(), 1);
    EXPECT_TRUE(w.gbMonTables->isVisible());
    // The first row holds the four column titles, cell texts joined by "|".
    EXPECT_EQ(rowTexts(monTables()).front(), "Table Name|H|Description|Is Conf.");
    EXPECT_EQ(columnCells(monTables(), 0), simulatedTables());
    for (const sim::MonTableDef& table : sim::monitoringTables()) {
        const int row = monTableRow(QString::fromStdString(table.name));
        // The H column holds "1" for a table whose simulator definition has pipe set, and "0"
        // otherwise.
        EXPECT_EQ(monTables().Cells(1, row), table.pipe ? "1" : "0") << table.name;
        EXPECT_EQ(monTables().Cells(2, row), QString::fromStdString(table.description));
    }
    // Tables needing configuration show YES. monCachePool and monTables show NO because their
    // requirement lines say None, as the next test shows by removing one.
    EXPECT_EQ(monTables().Cells(3, monTableRow("monDeadLock")), "YES");
    EXPECT_EQ(monTables().Cells(3, monTableRow("monSysStatement")), "YES");
    EXPECT_EQ(monTables().Cells(3, monTableRow("monCachePool")), "NO");
    EXPECT_EQ(monTables().Cells(3, monTableRow("monTables")), "NO");
    EXPECT_EQ(w.PanelText(1), "Finished Loading Monitoring Tables");
    // After the load neither the dynamic query nor the running flag is left on.
    EXPECT_FALSE(w.qryDynamic.Active());
    EXPECT_FALSE(w.bRunning);
}

TEST_F(CatalogueWindowTest,
       ATableMissingFromTheRequirementListNeedsConfigurationAndNoneIsFoundInAnyCase) {
    TfmBrindle& w = connected();
    // With its line gone, monCachePool counts as needing configuration, though there is nothing to
    // list for it.
    slMonRequirements.Lines.removeAll("monCachePool=None");
    // The upper-case key still matches monState, so the requirement lookup ignores letter case.
    slMonRequirements.Lines.replace(slMonRequirements.IndexOf("monState=None"), "MONSTATE=None");
    // A reload reads slMonRequirements again, so the edits above take effect only through this
    // click.
    w.bbtGetMonTables->click();
    EXPECT_EQ(monTables().Cells(3, monTableRow("monCachePool")), "YES");
    EXPECT_EQ(monTables().Cells(3, monTableRow("monState")), "NO");

    clickRow(w.sgMonTables, monTableRow("monCachePool"));
    EXPECT_EQ(w.stMonTable->text(), simDescription("monCachePool"));
    EXPECT_EQ(w.stConfRequired->text(), "Required Confs: ");
}

TEST_F(CatalogueWindowTest, SelectingATableShowsItsDescriptionAndTheParametersItNeeds) {
    TfmBrindle& w = loaded(1);
    clickRow(w.sgMonTables, monTableRow("monDeadLock"));
    EXPECT_EQ(w.stMonTable->text(), simDescription("monDeadLock"));
    EXPECT_EQ(w.stConfRequired->text(), kDeadLockConfs);
    // The keyboard moves the selection too.
    QTest::keyClick(w.sgMonTables, Qt::Key_Down);
    // Down moves to the row below monDeadLock, so the expected name is read from that row rather
    // than fixed in the test.
    const QString next = monTables().Cells(0, monTableRow("monDeadLock") + 1);
    EXPECT_EQ(w.stMonTable->text(), simDescription(next));
    EXPECT_EQ(w.stConfRequired->text(), "Required Confs: None");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CatalogueWindowTest, EachSortButtonAlternatesOnItsOwnAndGroupingKeepsTheOrderItFinds) {
    TfmBrindle& w = loaded(1);
    const QStringList byName = simulatedTables();
    QStringList descending = byName;
    std::reverse(descending.begin(), descending.end());

    // The load already sorted ascending by name, so the first click leaves that order. Clicks then
    // alternate: ascending, descending, ascending.
    w.sbSort1->click();
    EXPECT_EQ(columnCells(monTables(), 0), byName) << "the load sorted ascending already";
    w.sbSort1->click();
    EXPECT_EQ(columnCells(monTables(), 0), descending);

    // "NO" first, then "YES", each group in the descending order it found.
    w.sbSort4->click();
    // Builds the expected grouping by walking the descending list once per group. Ties keep the
    // order the grouping found, so the grouping is stable.
    QStringList expected;
    for (const char* group : {"NO", "YES"})
        for (const QString& table : descending)
            if (monTables().Cells(3, monTableRow(table)) == group)
                expected.append(table);
    EXPECT_EQ(columnCells(monTables(), 0), expected);
    // With NO first, the first YES sits right after all the NO rows. For example, 30 NO cells put
    // the first YES at index 30.
    EXPECT_EQ(columnCells(monTables(), 3).indexOf("YES"), columnCells(monTables(), 3).count("NO"));
    w.sbSort4->click();
    EXPECT_EQ(columnCells(monTables(), 3).indexOf("NO"), columnCells(monTables(), 3).count("YES"));
    // Each description still belongs to its own name, so a sort moves whole rows.
    for (const QString& table : byName) {
        const int row = monTableRow(table);
        EXPECT_EQ(monTables().Cells(2, row), simDescription(table)) << "rows move whole";
    }

    // The other buttons start ascending, each on its own tag.
    w.sbSort2->click();
    QStringList bits = columnCells(monTables(), 1);
    EXPECT_TRUE(std::is_sorted(bits.begin(), bits.end()));
    // At least one "1" must be present, so the ascending check cannot pass on a column of zeros
    // only.
    EXPECT_TRUE(bits.contains("1"));
    w.sbSort3->click();
    const QStringList descriptions = columnCells(monTables(), 2);
    EXPECT_TRUE(std::is_sorted(descriptions.begin(), descriptions.end()));
    // The sbSort3 click in between did not touch sbSort2's direction, so this second click gives
    // descending.
    w.sbSort2->click();
    bits = columnCells(monTables(), 1);
    EXPECT_TRUE(std::is_sorted(bits.rbegin(), bits.rend()));

    // A load replaces the grouping; the grouping button goes on from where it was.
    w.sbSort1->click();
    EXPECT_EQ(columnCells(monTables(), 0), byName);
    // This is sbSort4's third click, so it goes back to NO first even though a load came in
    // between.
    w.sbSort4->click();
    EXPECT_EQ(columnCells(monTables(), 3).indexOf("YES"), columnCells(monTables(), 3).count("NO"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CatalogueWindowTest, EveryLoadEmptiesTheComposersTableBoxTextIncluded) {
    TfmBrindle& w = loaded(1);
    w.cbTbl->addItems({"monProcess", "monLocks"});
    w.cbTbl->setEditText("monLocks");
    // A sort by description reloads the list, which empties cbTbl's items and its edit text.
    w.sbSort3->click();
    EXPECT_EQ(w.cbTbl->count(), 0);
    EXPECT_EQ(w.cbTbl->currentText(), "");
    w.cbTbl->addItem("monProcess");
    w.sbSort4->click();
    EXPECT_EQ(w.cbTbl->count(), 1) << "the grouping asks the server nothing and loads nothing";
}

TEST_F(CatalogueWindowTest, TheSortButtonsStandOverTheColumnsAndFollowTheirWidths) {
    TfmBrindle& w = loaded(1);
    QToolButton* buttons[] = {w.sbSort1, w.sbSort2, w.sbSort3, w.sbSort4};
    // The buttons sit edge to edge from x = 1: 1 + 136 = 137, 137 + 49 = 186, 186 + 450 = 636.
    // Each width is one more than its column's width.
    const int lefts[] = {1, 137, 186, 636};
    const int widths[] = {136, 49, 450, 69};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->x(), lefts[i]) << i;
        EXPECT_EQ(buttons[i]->width(), widths[i]) << i;
        EXPECT_TRUE(buttons[i]->text().isEmpty());
        EXPECT_FALSE(buttons[i]->icon().isNull());
    }
    // Section 1 at 80 makes sbSort2 81 wide. The buttons to its right shift: sbSort3 moves to 137
    // + 81 = 218 and sbSort4 to 218 + 450 = 668.
    w.sgMonTables->horizontalHeader()->resizeSection(1, 80);
    EXPECT_EQ(w.sbSort2->width(), 81);
    EXPECT_EQ(w.sbSort3->x(), 137 + 81);
    EXPECT_EQ(w.sbSort4->x(), 137 + 81 + 450);
}

TEST_F(CatalogueWindowTest, EnterInTheTableListListsTheColumnsOfTheCurrentTable) {
    TfmBrindle& w = loaded(1);
    clickRow(w.sgMonTables, monTableRow("monLocks"));
    // Enter lists every column of monLocks in monColumns. Column 0 of each row repeats the table
    // name, and the row count equals the simulator's column count.
    QTest::keyClick(w.sgMonTables, Qt::Key_Return);
    const QStringList tables = columnCells(monColumns(), 0);
    EXPECT_EQ(tables.size(), int(sim::findMonitoringTable("monLocks")->columns.size()));
    EXPECT_EQ(tables.count("monLocks"), tables.size());
}

TEST_F(CatalogueWindowTest, WithoutAConnectionTheListNeitherLoadsNorSortsNorSelects) {
    TfmBrindle& w = open();
    w.bbtGetMonTables->click();
    // Calling the load directly does nothing without a connection either.
    w.LoadMonTables(0, "ASC");
    for (QToolButton* sort : {w.sbSort1, w.sbSort2, w.sbSort3, w.sbSort4})
        sort->click();
    // Every tag stays at 1, so none of the clicks changed a sort direction.
    for (QToolButton* sort : {w.sbSort1, w.sbSort2, w.sbSort3, w.sbSort4})
        EXPECT_EQ(sort->property("tag").toInt(), 1);
    EXPECT_EQ(w.TabIndex(), 0);
    // The grid keeps its first state: blank titles and ten rows.
    EXPECT_EQ(rowTexts(monTables()).front(), "|||");
    EXPECT_EQ(monTables().RowCount(), 10);
    // Writing a cell and moving the row fills no description label when nothing is connected.
    monTables().SetCells(2, 3, "typed");
    monTables().SetRow(3);
    EXPECT_EQ(w.stMonTable->text(), "");
    QTest::keyClick(w.sgMonTables, Qt::Key_Return);
    EXPECT_EQ(monColumns().Cells(0, 0), "");
    EXPECT_TRUE(w.PanelText(1).isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}
