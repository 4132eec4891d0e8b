// The query composer on a window connected to the simulated server: the table
// box and its notes, the column list and its descriptions, and "Add to SQL".

#include "platform/toolkit/EditorLines.h"
#include "simulator/system/Catalogue.h"
#include "tests/support/CatalogueWindowFixture.h"

#include <QToolButton>
#include <algorithm>
#include <set>

namespace {

const sim::MonTableDef& simTable(const QString& name) {
    return *sim::findMonitoringTable(name.toStdString());
}

// Expected texts come from the simulator's own catalogue, so these tests follow that catalogue
// rather than fixed strings.
QString description(const QString& table) {
    return QString::fromStdString(simTable(table).description);
}

// The distinct column names of one table, or of every table, by name.
QStringList simColumnNames(const QString& table = {}) {
    // The std::set drops duplicate names and sorts them by byte order. An empty table name takes
    // every table.
    std::set<std::string> names;
    for (const sim::MonTableDef& def : sim::monitoringTables())
        if (table.isEmpty() || def.name == table.toStdString())
            for (const sim::ColumnDef& column : def.columns)
                names.insert(column.name);
    QStringList list;
    for (const std::string& name : names)
        list.append(QString::fromStdString(name));
    return list;
}

// table.column for every table with a column of exactly that name, by table name.
QStringList qualifiedNames(const QString& column) {
    QStringList lines;
    // Tables are visited in the order the catalogue lists them, then columns in each table's own
    // order.
    for (const sim::MonTableDef& def : sim::monitoringTables())
        for (const sim::ColumnDef& c : def.columns)
            if (c.name == column.toStdString())
                lines.append(QString::fromStdString(def.name + "." + c.name));
    return lines;
}

// "(table)description" and an empty line for every table with the column, in catalogue order.
QStringList descriptionNotes(const QString& column) {
    QStringList notes;
    for (const sim::MonTableDef& def : sim::monitoringTables())
        for (const sim::ColumnDef& c : def.columns)
            if (c.name == column.toStdString())
                notes << QString::fromStdString("(" + def.name + ")" + c.description) << "";
    return notes;
}

} // namespace

// Drives the composer on a window connected to the simulated server, through its buttons, mouse
// and keys.
class QueryComposer : public CatalogueWindowTest {
protected:
    // Connected on the SQL tab, the composer opened, and "All" pressed.
    TfmBrindle& composing() {
        TfmBrindle& w = connected();
        // Opens the composer panel, then presses "All" to fill the table box.
        w.sbExpandLeft->click();
        w.btAllTbls->click();
        return w;
    }
    static QStringList memoLines(QPlainTextEdit* memo) {
        return toolkit::EditorLines(memo).Lines();
    }
    void selectColumns(const QStringList& names) {
        for (const QString& name : names)
            window->lbCols->findItems(name, Qt::MatchExactly).front()->setSelected(true);
    }
    // The click goes to the combo box's line edit, the widget the user actually double-clicks.
    void doubleClickTableBox() { QTest::mouseDClick(window->cbTbl->lineEdit(), Qt::LeftButton); }
    void clickColumn(const QString& name) {
        QListWidget* list = window->lbCols;
        QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).front();
        // Scrolling first puts the item's rectangle inside the viewport; otherwise the click could
        // land on another item or on nothing.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    void loseTheConnection() {
        // Closing and then naming a data source that does not exist makes the next query fail.
        window->ADOConn.Close();
        window->ADOConn.SetConnectionString(
            "Provider=MSDASQL.1;User ID=sa;Data Source=NoSuchDataSource;Password=");
    }
};

TEST_F(QueryComposer, AllLoadsTheCatalogueAndEveryTableNameWhileTheSqlTabStays) {
    TfmBrindle& w = composing();
    // Index 2 is the SQL tab, which loading the catalogue leaves in place.
    EXPECT_EQ(w.TabIndex(), 2);
    EXPECT_EQ(items(w.cbTbl), simulatedTables());
    EXPECT_EQ(w.cbTbl->currentText(), "");
    EXPECT_EQ(columnCells(monTables(), 0), simulatedTables());
    EXPECT_EQ(w.PanelText(1), "Finished Loading Monitoring Tables");
    EXPECT_TRUE(dialogs.messages.empty());

    w.cbTbl->setEditText("monTyped");
    // Clear empties the drop-down list but keeps the typed text.
    w.cbTblClear->click();
    EXPECT_EQ(w.cbTbl->count(), 0);
    EXPECT_EQ(w.cbTbl->currentText(), "monTyped");
}

TEST_F(QueryComposer, ChoosingATableNotesWhatItNeedsWhetherItIsStatefulAndItsDescription) {
    TfmBrindle& w = composing();
    const struct {
        const char* table;
        QStringList notes;
    } cases[] = {
        // The simulated server keeps monDeadLock's recent rows: its history bit is set.
        {"monDeadLock",
         {"NOTE! Table monDeadLock Required Confs: deadlock pipe active; deadlock pipe max "
          "messages",
          "NOTE! Table monDeadLock is stateful!", description("monDeadLock")}},
        {"monProcessActivity",
         {"NOTE! Table monProcessActivity Required Confs: per object statistics active",
          description("monProcessActivity")}},
        {"monSysStatement",
         {"NOTE! Table monSysStatement Required Confs: statement statistics active; statement "
          "pipe max messages; statement pipe active; per object statistics active",
          "NOTE! Table monSysStatement is stateful!", description("monSysStatement")}},
        {"monCachePool", {description("monCachePool")}},
    };
    for (const auto& c : cases) {
        // Set before each choice, so the empty text checked afterwards shows that choosing a table
        // cleared it.
        w.stConfRequired->setText("from the MonTables tab");
        choose(w.cbTbl, c.table);
        EXPECT_EQ(memoLines(w.meTblHint), c.notes) << c.table;
        EXPECT_EQ(w.stConfRequired->text(), "") << c.table;
    }
    // Without the "None" line, monCachePool's requirement text becomes an empty "Required Confs:
    // ", so the requirement note comes back.
    slMonRequirements.Lines.removeAll("monCachePool=None");
    choose(w.cbTbl, "monCachePool");
    EXPECT_EQ(memoLines(w.meTblHint), QStringList({"NOTE! Table monCachePool Required Confs: ",
                                                   description("monCachePool")}));
}

TEST_F(QueryComposer, ADoubleClickListsTheTrimmedTablesColumnsWhileAddToSqlTakesTheTextAsItIs) {
    TfmBrindle& w = composing();
    w.reSQLs->setPlainText("select 1");
    w.cbTbl->setEditText(" monProcess\t");
    doubleClickTableBox();
    EXPECT_EQ(items(w.lbCols), simColumnNames("monProcess"));
    selectColumns({"SPID"});
    w.btAddSQL->click();
    // SPID stays selected from before, and the untrimmed table name matches no table, so nothing
    // is added.
    EXPECT_EQ(editorLines(), QStringList{"select 1"}) << "no table is named \" monProcess\\t\"";
    w.cbTbl->setEditText("monProcess");
    selectColumns({"KPID"});
    w.btAddSQL->click();
    // Lines follow the list's order, KPID before SPID, not the order of selection, and go after
    // the existing text.
    EXPECT_EQ(editorLines(), QStringList({"select 1", "monProcess.KPID", "monProcess.SPID"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(QueryComposer, AddToSqlFromAllTablesGivesEachColumnsTablesByNameInListOrder) {
    TfmBrindle& w = composing();
    w.btAllCols->click();
    EXPECT_EQ(items(w.lbCols), simColumnNames());
    w.cbTbl->setEditText("monProcess");
    w.cbFromAllTbls->setChecked(true);
    selectColumns({"SPID", "KPID"});
    w.btAddSQL->click();
    // KPID's tables come first because KPID comes before SPID in the list.
    const QStringList expected = qualifiedNames("KPID") + qualifiedNames("SPID");
    // Guards that SPID lies in several tables, so the check really covers more than one qualified
    // line per column.
    EXPECT_GT(qualifiedNames("SPID").size(), 3);
    EXPECT_EQ(editorLines(), expected);
    EXPECT_EQ(w.TabIndex(), 2);
    EXPECT_TRUE(w.PanelText(0).isEmpty());
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());

    // Nothing selected, nothing added.
    w.lbCols->clearSelection();
    w.btAddSQL->click();
    EXPECT_EQ(editorLines(), expected);
}

TEST_F(QueryComposer, AClickedColumnShowsTheDescriptionOfEveryTableThatHasIt) {
    TfmBrindle& w = composing();
    w.btAllCols->click();
    clickColumn("SPID");
    EXPECT_EQ(memoLines(w.meColHint), descriptionNotes("SPID"));

    // The keyboard moving the focused item reads that item.
    QTest::keyClick(w.lbCols, Qt::Key_Up);
    const QString above = w.lbCols->currentItem()->text();
    EXPECT_NE(above, "SPID");
    EXPECT_EQ(memoLines(w.meColHint), descriptionNotes(above));

    w.lbCols->addItem("NoTableHasThis");
    // A column that no table has gives an empty hint, with no message.
    clickColumn("NoTableHasThis");
    EXPECT_TRUE(w.meColHint->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(QueryComposer, DeleteRemovesTheFocusedItemWithoutAConnectionToo) {
    TfmBrindle& w = open();
    w.lbCols->addItems({"KPID", "SPID", "DBID"});
    w.lbCols->setCurrentRow(1);
    QTest::keyClick(w.lbCols, Qt::Key_Delete);
    EXPECT_EQ(items(w.lbCols), QStringList({"KPID", "DBID"}));
    // Keys other than Delete leave the list alone.
    QTest::keyClick(w.lbCols, Qt::Key_A);
    EXPECT_EQ(w.lbCols->count(), 2);
    // With no current row, Delete removes nothing.
    w.lbCols->setCurrentRow(-1);
    QTest::keyClick(w.lbCols, Qt::Key_Delete);
    EXPECT_EQ(w.lbCols->count(), 2);
    EXPECT_TRUE(w.meColHint->toPlainText().isEmpty());
}

TEST_F(QueryComposer, WithoutAConnectionOnlyClearAndDeleteDoAnything) {
    TfmBrindle& w = open();
    w.sbExpandLeft->click();
    w.cbTbl->addItem("monProcess");
    w.lbCols->addItem("SPID");
    w.lbCols->item(0)->setSelected(true);
    // Each action here needs a query, so without a connection none of them changes a widget or
    // shows a message.
    w.btAllTbls->click();
    choose(w.cbTbl, "monProcess");
    doubleClickTableBox();
    w.btAllCols->click();
    clickColumn("SPID");
    w.btAddSQL->click();
    EXPECT_EQ(items(w.cbTbl), QStringList{"monProcess"});
    EXPECT_EQ(items(w.lbCols), QStringList{"SPID"});
    EXPECT_TRUE(w.meTblHint->toPlainText().isEmpty());
    EXPECT_TRUE(w.meColHint->toPlainText().isEmpty());
    EXPECT_TRUE(w.reSQLs->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    // Clear needs no server, so it still empties the box.
    w.cbTblClear->click();
    EXPECT_EQ(w.cbTbl->count(), 0);
}

TEST_F(QueryComposer, QuotesInNamesFindNothingAndBreakNothing) {
    TfmBrindle& w = composing();
    w.cbTbl->setEditText("mon\"Process");
    // The quote is doubled inside the literal, so the query matches no table instead of breaking
    // the statement.
    doubleClickTableBox();
    EXPECT_EQ(w.lbCols->count(), 0);
    w.lbCols->addItems({"SP\"ID", "\""});
    clickColumn("SP\"ID");
    EXPECT_TRUE(w.meColHint->toPlainText().isEmpty());
    selectColumns({"SP\"ID", "\""});
    w.cbFromAllTbls->setChecked(true);
    w.btAddSQL->click();
    EXPECT_TRUE(w.reSQLs->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(QueryComposer, AFailedQuerySaysOupsOnceAndKeepsWhatItHadNotYetEmptied) {
    TfmBrindle& w = composing();
    w.btAllCols->click();
    clickColumn("SPID");
    const QString descriptions = w.meColHint->toPlainText();
    selectColumns({"KPID", "SPID"});
    loseTheConnection();

    // The failed description query shows one message and leaves the earlier descriptions in place.
    clickColumn("KPID");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Oups... "));
    EXPECT_EQ(w.meColHint->toPlainText(), descriptions);
    w.btAddSQL->click();
    // Two columns are selected but only one more message appears.
    EXPECT_EQ(dialogs.messages.size(), 2u) << "the first failing column ends the walk";
    EXPECT_TRUE(w.reSQLs->toPlainText().isEmpty());
    w.btAllCols->click();
    EXPECT_EQ(dialogs.messages.size(), 3u);
    // The column list was emptied before the query ran, so it stays empty after the failure.
    EXPECT_EQ(w.lbCols->count(), 0) << "emptied before the query failed";
    // The running flag is back to false after the failure.
    EXPECT_FALSE(w.bRunning);
}
