// The column lookup on a window connected to the simulated server: the
// catalogue load and its tab rule, the three lookups, the column-name list,
// logging, failures and the guard of a running action.

#include "catalogue/CatalogueStatements.h"
#include "simulator/system/Catalogue.h"
#include "tests/support/CatalogueWindowFixture.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QToolButton>
#include <set>

namespace {

// Every (table, column) of the simulated catalogue whose column name passes keep.
template <typename Keep> std::multiset<QString> simColumns(Keep keep) {
    // Walks every column of every simulated monitoring table and keeps "table|column" for each
    // name that keep accepts, so the result compares directly with lookupRows(); a multiset keeps
    // duplicate pairs, so a repeated column would count twice on both sides.
    std::multiset<QString> rows;
    for (const sim::MonTableDef& table : sim::monitoringTables())
        for (const sim::ColumnDef& column : table.columns)
            if (keep(QString::fromStdString(column.name)))
                rows.insert(QString::fromStdString(table.name + "|" + column.name));
    return rows;
}

// The title row of the lookup grid as rowTexts gives it, with its three cells joined by "|"; an
// empty data row then reads "||".
const QString kLookupTitles = "Table Name|Column Name|Description";

} // namespace

// Adds helpers on top of the catalogue window fixture: the lookup grid's rows as a multiset, a
// name's row in the name grid, and a connection that can no longer be opened.
class ColumnLookup : public CatalogueWindowTest {
protected:
    // The lookup grid's table and column of every data row.
    std::multiset<QString> lookupRows() {
        std::multiset<QString> rows;
        // Starts at row 1 because row 0 holds the titles; Cells takes the column first, then the
        // row.
        for (int r = 1; r < monColumns().RowCount(); ++r)
            rows.insert(monColumns().Cells(0, r) + "|" + monColumns().Cells(1, r));
        return rows;
    }
    // columnCells lists only the data cells, so +1 turns a list position into a grid row. A
    // missing name gives -1 + 1 = 0, which is the title row.
    int allColsRow(const QString& name) { return int(columnCells(allCols(), 0).indexOf(name)) + 1; }
    // Closes the open connection and points it at a data source name the tests expect not to
    // exist, so the next statement fails and the window reports "Oups...".
    void loseTheConnection() {
        window->ADOConn.Close();
        window->ADOConn.SetConnectionString(
            "Provider=MSDASQL.1;User ID=sa;Data Source=NoSuchDataSource;Password=");
    }
};

TEST_F(ColumnLookup, TheLoadShowsTheMonTablesTabUnlessTheSqlTabIsShowing) {
    // Pairs of starting tab and expected tab after the load: only tab 2 (the SQL tab) stays where
    // it is, and tabs 0, 1 and 3 all end on tab 1.
    const struct { int from, shown; } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}};
    for (const auto& c : cases) {
        TfmBrindle& w = loaded(c.from);
        EXPECT_EQ(w.TabIndex(), c.shown) << c.from;
        EXPECT_EQ(w.gbMonTables->isVisible(), c.shown == 1) << c.from;
        EXPECT_EQ(w.gbSQL->isVisible(), c.shown == 2) << c.from;
        EXPECT_EQ(columnCells(monTables(), 0), simulatedTables()) << c.from;
        EXPECT_EQ(allCols().Cells(0, 0), "Column Name");
        EXPECT_EQ(allCols().Cells(1, 0), "Cnt");
        // Drops the window so that the next loaded() builds a fresh one for the next case.
        window.reset();
    }
}

TEST_F(ColumnLookup, TheNameListHoldsEachColumnNameOnceWithItsTableCountAndTheComboTheSame) {
    TfmBrindle& w = connected();
    // Text typed before the load checks that refilling the combo's items leaves the edit text
    // alone and selects no item.
    w.cbMonColumns->setEditText("typed before");
    w.bbtGetMonTables->click();
    std::map<QString, int> counts;
    for (const QString& row : simColumns([](const QString&) { return true; }))
        ++counts[row.section(u'|', 1)];
    QStringList names;
    // std::map walks the names in QString order, so the name grid and the combo must list them in
    // that same order.
    for (const auto& [name, count] : counts) {
        names.append(name);
        EXPECT_EQ(allCols().Cells(1, allColsRow(name)), QString::number(count))
            << name.toStdString();
    }
    EXPECT_EQ(columnCells(allCols(), 0), names);
    EXPECT_EQ(items(w.cbMonColumns), names);
    EXPECT_EQ(w.cbMonColumns->currentText(), "typed before");
    EXPECT_EQ(w.cbMonColumns->currentIndex(), -1);
}

TEST_F(ColumnLookup, ADoubleClickOnATableListsItsColumnsAndLeavesTheTab) {
    TfmBrindle& w = loaded(1);
    doubleClickRow(w.sgMonTables, monTableRow("monProcess"));
    EXPECT_EQ(rowTexts(monColumns()).front(), kLookupTitles);
    std::multiset<QString> processColumns;
    for (const sim::ColumnDef& column : sim::findMonitoringTable("monProcess")->columns)
        processColumns.insert("monProcess|" + QString::fromStdString(column.name));
    EXPECT_EQ(lookupRows(), processColumns);
    EXPECT_EQ(w.PanelText(1), "Finished Getting Monitoring Tables");
    EXPECT_EQ(w.TabIndex(), 1);
    // The shared query keeps the last statement it ran, so its SQL shows which lookup the double
    // click issued.
    EXPECT_EQ(w.qryDynamic.SQL(), catalogue::tableColumnsQueryLines("monProcess"));

    // A double click on the title row acts on the current row.
    clickRow(w.sgMonTables, monTableRow("monLocks"));
    QHeaderView* titles = w.sgMonTables->horizontalHeader();
    // The click lands 20 pixels inside the header of column 2, halfway down; the row under the
    // header's current selection (monLocks) is the one looked up.
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {},
                       QPoint(titles->sectionViewportPosition(2) + 20, titles->height() / 2));
    EXPECT_EQ(monColumns().Cells(0, 1), "monLocks");
}

TEST_F(ColumnLookup, SpidInAnyLetterCaseFindsTheSameRowsAndAnEmptyTextFindsEveryColumn) {
    TfmBrindle& w = loaded(1);
    const auto hasSpid = [](const QString& name) { return name.toLower().contains("spid"); };
    for (const char* text : {"Spid", "SPID", "spid"}) {
        typeAndEnter(w.cbMonColumns, text);
        EXPECT_EQ(lookupRows(), simColumns(hasSpid)) << text;
    }
    // An empty text becomes the pattern "%%", which matches every column name.
    typeAndEnter(w.cbMonColumns, "");
    EXPECT_EQ(lookupRows(), simColumns([](const QString&) { return true; }));
    EXPECT_EQ(w.qryDynamic.SQL().last(), "where lower(ColumnName) like \"%%\"");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ColumnLookup, QuotesAndWildcardsInTheSearchTextNeverBreakTheStatement) {
    TfmBrindle& w = loaded(1);
    // Each text holds a quote; it is doubled inside the literal, so the statement runs, finds
    // nothing and leaves the titles with one empty row.
    for (const char* text : {"a\"b", "\"", "SPID\" or \"1\"=\"1"}) {
        typeAndEnter(w.cbMonColumns, text);
        EXPECT_EQ(rowTexts(monColumns()), QStringList({kLookupTitles, "||"})) << text;
        EXPECT_EQ(w.PanelText(1), "Finished Getting Monitoring Tables");
    }
    // "_" stays a LIKE wildcard, so "s_id" also matches SPID.
    typeAndEnter(w.cbMonColumns, "s_id");
    EXPECT_GE(lookupRows().count("monProcess|SPID"), 1u) << "\"_\" is any one character";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ColumnLookup, ADoubleClickOnAColumnRowListsEveryTableWithThatWholeName) {
    TfmBrindle& w = loaded(1);
    typeAndEnter(w.cbMonColumns, "spid");
    const QStringList names = columnCells(monColumns(), 1);
    // +1 maps the list position to a grid row; a missing "SPID" gives row 0, which the assertion
    // stops on.
    const int row = int(names.indexOf("SPID")) + 1;
    ASSERT_GT(row, 0);
    doubleClickRow(w.sgMonColumns, row);
    // The column lookup compares the whole name, lowered, so "spid" matches SPID but not names
    // that only contain it.
    EXPECT_EQ(lookupRows(), simColumns([](const QString& n) { return n.toLower() == "spid"; }));
    EXPECT_EQ(w.qryDynamic.SQL().last(), "where lower(ColumnName) = \"spid\"");
}

TEST_F(ColumnLookup, ChoosingANameScrollsTheNameGridToItWithoutAskingTheServer) {
    TfmBrindle& w = loaded(1);
    // Saved so the test can show that choosing an item runs no statement.
    const QStringList asked = w.qryDynamic.SQL();
    const QString last = columnCells(allCols(), 0).last();
    choose(w.cbMonColumns, last);
    EXPECT_EQ(allCols().Row(), allCols().RowCount() - 1);
    // The view counts rows from the first data row, so grid row RowCount()-1 is view row
    // RowCount()-2; e.g. 200 grid rows give grid row 199 and view row 198.
    EXPECT_EQ(w.sgAllCols->currentIndex().row(), allCols().RowCount() - 2);
    EXPECT_EQ(w.qryDynamic.SQL(), asked);
    // Typing alone moves nothing.
    w.cbMonColumns->setEditText(columnCells(allCols(), 0).first());
    EXPECT_EQ(allCols().Row(), allCols().RowCount() - 1);
}

TEST_F(ColumnLookup, ADoubleClickInTheNameGridSearchesByPartOfThatName) {
    TfmBrindle& w = loaded(1);
    doubleClickRow(w.sgAllCols, allColsRow("SPID"));
    EXPECT_EQ(w.cbMonColumns->currentText(), "SPID");
    // Combo items follow the name grid's data rows, so the item index is the grid row minus one.
    EXPECT_EQ(w.cbMonColumns->currentIndex(), allColsRow("SPID") - 1);
    EXPECT_EQ(lookupRows(),
              simColumns([](const QString& n) { return n.toLower().contains("spid"); }));
}

TEST_F(ColumnLookup, TheChosenRowsDescriptionStaysUntilTheNextSelection) {
    TfmBrindle& w = loaded(1);
    doubleClickRow(w.sgMonTables, monTableRow("monEngine"));
    clickRow(w.sgMonColumns, 1);
    const QString description = monColumns().Cells(2, 1);
    EXPECT_FALSE(description.isEmpty());
    // A click on a lookup row shows that row's description; a double click on a table (next)
    // replaces the grid but not this text.
    EXPECT_EQ(w.stMonColumn->text(), description);
    doubleClickRow(w.sgMonTables, monTableRow("monLocks"));
    EXPECT_EQ(w.stMonColumn->text(), description);
    clickRow(w.sgMonColumns, 2);
    EXPECT_EQ(w.stMonColumn->text(), monColumns().Cells(2, 2));
}

TEST_F(ColumnLookup, ALookupThatFindsNothingLeavesTheTitlesAndOneEmptyRow) {
    TfmBrindle& w = loaded(1);
    typeAndEnter(w.cbMonColumns, "spid");
    // More than titles plus two rows, so the drop to one empty row below is visible.
    ASSERT_GT(monColumns().RowCount(), 3);
    typeAndEnter(w.cbMonColumns, "no such column");
    EXPECT_EQ(rowTexts(monColumns()), QStringList({kLookupTitles, "||"}));
    EXPECT_EQ(w.PanelText(1), "Finished Getting Monitoring Tables");
}

TEST_F(ColumnLookup, OnlyFullLoggingWritesTheCatalogueStatementsToTheLog) {
    TfmBrindle& w = loaded(1);
    typeAndEnter(w.cbMonColumns, "spid");
    // Without full logging the lookups write nothing to the log.
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());
    w.cbFullLogging->setChecked(true);
    // Reloading with full logging on logs the table list and the column-name list; the search
    // after it logs the third statement.
    w.bbtGetMonTables->click();
    typeAndEnter(w.cbMonColumns, "spid");
    const QString log = w.reLog->toPlainText();
    for (const QStringList& lines :
         {catalogue::monTablesQueryLines(0, "ASC"), catalogue::columnNamesQueryLines(),
          catalogue::columnSearchQueryLines("spid")})
        EXPECT_TRUE(log.contains(lines.mid(1).join(u'\n'))) << lines.last().toStdString();
    // One "Server: " entry for each of the three statements.
    EXPECT_EQ(log.count("Server: "), 3);
}

TEST_F(ColumnLookup, WithoutAConnectionNoLookupRunsButTheNameGridStillFillsTheBox) {
    TfmBrindle& w = open();
    // The name grid gets a cell by hand because no load ran without a connection.
    allCols().SetCells(0, 1, "SPID");
    doubleClickRow(w.sgAllCols, 1);
    EXPECT_EQ(w.cbMonColumns->currentText(), "SPID");
    typeAndEnter(w.cbMonColumns, "spid");
    doubleClickRow(w.sgMonColumns, 1);
    // The double click ran no lookup, so even the title row stays empty.
    EXPECT_EQ(monColumns().Cells(0, 0), "");
    EXPECT_TRUE(w.PanelText(1).isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ColumnLookup, AFailedLoadOrLookupSaysOupsAndTheGridsKeepWhatTheyHeld) {
    TfmBrindle& w = loaded(1);
    typeAndEnter(w.cbMonColumns, "spid");
    const QStringList tables = rowTexts(monTables());
    const QStringList names = rowTexts(allCols());
    const QStringList found = rowTexts(monColumns());
    w.cbTbl->addItem("monProcess");
    loseTheConnection();

    w.bbtGetMonTables->click();
    // The load reports its two failures in order: the table list first, then the column names.
    ASSERT_EQ(dialogs.messages.size(), 2u) << "the table list, then the column names";
    for (const auto& message : dialogs.messages) {
        EXPECT_EQ(message.kind, toolkit::MsgKind::Error);
        EXPECT_TRUE(message.text.startsWith("Oups... ")) << message.text.toStdString();
    }
    EXPECT_EQ(w.PanelText(1), "Getting Column Names...");
    // The item added above is still there, which shows the table list failed before the composer's
    // box was emptied.
    EXPECT_EQ(w.cbTbl->count(), 1) << "the list failed before emptying the composer's box";
    doubleClickRow(w.sgMonTables, 3);
    typeAndEnter(w.cbMonColumns, "kpid");
    // The double click and the search each add one failure, giving four messages in all.
    EXPECT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(rowTexts(monTables()), tables);
    EXPECT_EQ(rowTexts(allCols()), names);
    EXPECT_EQ(items(w.cbMonColumns), columnCells(allCols(), 0));
    EXPECT_EQ(rowTexts(monColumns()), found);
    // The running flag is cleared again after each failure.
    EXPECT_FALSE(w.bRunning);
}

TEST_F(ColumnLookup, NothingTouchesTheSharedQueryWhileARunPumps) {
    TfmBrindle& w = loaded(1);
    typeAndEnter(w.cbMonColumns, "spid");
    const QStringList asked = w.qryDynamic.SQL();
    const QStringList found = rowTexts(monColumns());
    // Setting the flag by hand puts the window in the state it has while a run pumps events; every
    // action below must then leave the shared query and the grids alone.
    w.bRunning = true;
    w.bbtGetMonTables->click();
    w.sbSort1->click();
    w.sbSort4->click();
    doubleClickRow(w.sgMonTables, 2);
    doubleClickRow(w.sgMonColumns, 1);
    typeAndEnter(w.cbMonColumns, "kpid");
    EXPECT_EQ(w.qryDynamic.SQL(), asked);
    EXPECT_EQ(rowTexts(monColumns()), found);
    EXPECT_EQ(columnCells(monTables(), 0), simulatedTables());
    // Tag 1 would have become 2 had the sort button acted.
    EXPECT_EQ(w.sbSort1->property("tag").toInt(), 1);
    w.bRunning = false;
}
