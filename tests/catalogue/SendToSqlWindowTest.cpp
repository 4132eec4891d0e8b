// The column grid's popup on a window connected to the simulated server: where
// it opens, what each action adds to the SQL window for one and for several
// selected rows, and the names it offers to the composer.

#include "tests/support/CatalogueWindowFixture.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>

namespace {

// Window tests for the popup on sgMonColumns, driven by mouse clicks and by triggering its
// QActions directly. The SendToSql fixture loads the MonTables tab, runs a SPID lookup, then
// overwrites the grid with monProcess.SPID in row 1 and monLocks.SPID in row 2. This keeps the
// expected lines independent of what the lookup returned. Each action appends lines at the end of
// reSQLs and adds the table and column names to cbTbl and lbCols unless a name is already there.
// added(before) returns the editor lines past a count taken before the action.
const QString kSelectProcess =
    "--select getdate() as MonTS, \"monProcess\" as [monProcess], * from master..monProcess";
const QString kSelectLocks =
    "--select getdate() as MonTS, \"monLocks\" as [monLocks], * from master..monLocks";

} // namespace

class SendToSql : public CatalogueWindowTest {
protected:
    // The MonTables tab after a lookup, with the SPID rows of two tables at the top.
    TfmBrindle& spidLookedUp() {
        TfmBrindle& w = loaded(1);
        typeAndEnter(w.cbMonColumns, "SPID");
        // Three rows: row 0, then the two SPID rows written below, replacing whatever the lookup
        // put there.
        monColumns().SetRowCount(3);
        monColumns().SetCells(0, 1, "monProcess");
        monColumns().SetCells(1, 1, "SPID");
        monColumns().SetCells(0, 2, "monLocks");
        monColumns().SetCells(1, 2, "SPID");
        return w;
    }
    QStringList added(int before) { return editorLines().mid(before); }
};

TEST_F(SendToSql, ARightClickOpensTheMenuBelowAndRightOfThePointerWithoutMovingTheRow) {
    TfmBrindle& w = spidLookedUp();
    clickRow(w.sgMonColumns, 2);
    // The popup is expected 10 pixels right of and 20 below the pointer. The position is counted
    // from the window frame through the grid's offset inside gbMonTables. With the pointer at (30,
    // 50), that is 40 and 70 past the grid's origin.
    const QPoint at(30, 50);
    QTest::mouseClick(w.sgMonColumns->viewport(), Qt::RightButton, {}, at);
    ASSERT_EQ(dialogs.popups.size(), 1u);
    EXPECT_EQ(dialogs.popups[0].captions,
              QStringList({"Send &Col To SQL", "Send &Tbl.Col To SQL", "Send &Select * To SQL",
                           "Send Select * &Where Col=...To SQL"}));
    EXPECT_EQ(dialogs.popups[0].enabled, std::vector<bool>(4, true));
    const QPoint grid = w.sgMonColumns->mapTo(w.gbMonTables, QPoint(0, 0));
    EXPECT_EQ(dialogs.popups[0].position, QPoint(w.frameGeometry().left() + grid.x() + at.x() + 10,
                                                 w.frameGeometry().top() + grid.y() + at.y() + 20));
    // The right click leaves the current row where the left click put it.
    EXPECT_EQ(monColumns().Row(), 2);
    QTest::mouseClick(w.sgMonColumns->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(dialogs.popups.size(), 1u) << "only the right button opens it";
}

TEST_F(SendToSql, EachActionAddsItsLineForTheOneSelectedRow) {
    TfmBrindle& w = spidLookedUp();
    w.reSQLs->setPlainText("select 1");
    const struct {
        QAction* action;
        QString line;
    } cases[] = {
        {w.SendToSQL1, "--SPID"},
        {w.SendTblColToSQL1, "--monProcess.SPID"},
        {w.SendSelectToSQL1, kSelectProcess},
        {w.SendSelectToSQL2, "--select getdate() as MonTS, \"monProcess\" as [monProcess], *  from "
                             "master..monProcess where SPID = "},
    };
    clickRow(w.sgMonColumns, 1);
    // The cursor starts at the top, yet each action still appends at the end and leaves the cursor
    // there.
    w.reSQLs->moveCursor(QTextCursor::Start);
    for (const auto& c : cases) {
        const int before = int(editorLines().size());
        // The same row is right-clicked before every trigger, so the selection stays on row 1.
        rightClickRow(w.sgMonColumns, 1);
        c.action->trigger();
        EXPECT_EQ(added(before), QStringList{c.line});
        EXPECT_EQ(w.reSQLs->textCursor().position(), w.reSQLs->toPlainText().size());
    }
    // The text that was there before stays first; the actions only add lines after it.
    EXPECT_EQ(editorLines().front(), "select 1");
    EXPECT_EQ(w.TabIndex(), 1);
    // Four actions on the same row add each name only once.
    EXPECT_EQ(items(w.cbTbl), QStringList{"monProcess"});
    EXPECT_EQ(items(w.lbCols), QStringList{"SPID"});
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());
}

TEST_F(SendToSql, TwoSelectedRowsEachGiveALineInGridOrderWithOneBlankBeforeFrom) {
    TfmBrindle& w = spidLookedUp();
    clickRow(w.sgMonColumns, 1);
    // Shift extends the selection to rows 1 and 2 across all three columns.
    clickRow(w.sgMonColumns, 2, Qt::ShiftModifier);
    EXPECT_EQ(monColumns().Selection(), (toolkit::GridRect{0, 1, 2, 2}));
    const struct {
        QAction* action;
        QStringList lines;
    } cases[] = {
        {w.SendToSQL1, {"--SPID", "--SPID"}},
        {w.SendTblColToSQL1, {"--monProcess.SPID", "--monLocks.SPID"}},
        {w.SendSelectToSQL1, {kSelectProcess, kSelectLocks}},
        {w.SendSelectToSQL2, {kSelectProcess + " where SPID = ", kSelectLocks + " where SPID = "}},
    };
    for (const auto& c : cases) {
        const int before = int(editorLines().size());
        // No right click is needed: each action works on the current selection.
        c.action->trigger();
        EXPECT_EQ(added(before), c.lines);
    }
    // Both table names are added in grid order; the shared column name only once.
    EXPECT_EQ(items(w.cbTbl), QStringList({"monProcess", "monLocks"}));
    EXPECT_EQ(items(w.lbCols), QStringList{"SPID"});
}

TEST_F(SendToSql, ARightClickOutsideTheSelectionSendsTheSelectedRows) {
    TfmBrindle& w = spidLookedUp();
    monColumns().SetRowCount(4);
    monColumns().SetCells(0, 3, "monProcessWaits");
    monColumns().SetCells(1, 3, "SPID");
    clickRow(w.sgMonColumns, 1);
    clickRow(w.sgMonColumns, 2, Qt::ShiftModifier);
    // The right click on row 3 leaves the selection alone, so only rows 1 and 2 are sent.
    rightClickRow(w.sgMonColumns, 3);
    w.SendTblColToSQL1->trigger();
    EXPECT_EQ(added(0), QStringList({"--monProcess.SPID", "--monLocks.SPID"}));
}

TEST_F(SendToSql, ANameTheComposerHoldsInAnyLetterCaseIsNotOfferedAgain) {
    TfmBrindle& w = spidLookedUp();
    w.cbTbl->addItem("MONPROCESS");
    w.lbCols->addItem("spid");
    w.cbTbl->setEditText("typed");
    clickRow(w.sgMonColumns, 1);
    clickRow(w.sgMonColumns, 2, Qt::ShiftModifier);
    w.SendToSQL1->trigger();
    // MONPROCESS already covers monProcess and spid covers SPID, so only monLocks is new. The
    // typed edit text survives the addition.
    EXPECT_EQ(items(w.cbTbl), QStringList({"MONPROCESS", "monLocks"}));
    EXPECT_EQ(items(w.lbCols), QStringList{"spid"});
    EXPECT_EQ(w.cbTbl->currentText(), "typed");
}

TEST_F(SendToSql, TheEmptyRowOfALookupWithoutResultSendsBareDashes) {
    TfmBrindle& w = loaded(1);
    typeAndEnter(w.cbMonColumns, "no such column");
    clickRow(w.sgMonColumns, 1);
    w.SendToSQL1->trigger();
    w.SendTblColToSQL1->trigger();
    // The lookup leaves an empty row 1, whose empty names give the bare forms.
    EXPECT_EQ(added(0), QStringList({"--", "--."}));
    // Each empty name is added as one empty item, once for both actions.
    EXPECT_EQ(items(w.cbTbl), QStringList{""});
    EXPECT_EQ(items(w.lbCols), QStringList{""});
}

TEST_F(SendToSql, ALookupThatDropsTheSelectedRowLeavesTheCurrentRowToSend) {
    TfmBrindle& w = spidLookedUp();
    clickRow(w.sgMonColumns, 2);
    typeAndEnter(w.cbMonColumns, "no such column");
    // The lookup drops the selected row. The current row, now empty, is sent, giving the bare
    // table-dot-column form.
    w.SendTblColToSQL1->trigger();
    EXPECT_EQ(added(0), QStringList{"--."});
}

TEST_F(SendToSql, WithoutAConnectionTheMenuOpensButAddsNothing) {
    TfmBrindle& w = open();
    monColumns().SetCells(0, 1, "monProcess");
    monColumns().SetCells(1, 1, "SPID");
    rightClickRow(w.sgMonColumns, 1);
    EXPECT_EQ(dialogs.popups.size(), 1u);
    // Every action of the popup is triggered, and none of them adds a line or a name.
    for (QAction* action : w.popMenu->actions())
        action->trigger();
    EXPECT_TRUE(w.reSQLs->toPlainText().isEmpty());
    EXPECT_EQ(w.cbTbl->count(), 0);
    EXPECT_EQ(w.lbCols->count(), 0);
}
