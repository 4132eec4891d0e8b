// The lines the column grid's popup sends, and which rows it sends.

#include "catalogue/SendLines.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace catalogue;

// Unit tests, run without a window, for the pure functions behind the column grid's popup.
// sendLine builds one commented line from an action, a table, a column and a flag telling whether
// exactly one row is selected. The flag only changes the spacing in the select-where line.
// cellInSelection tests a cell against an inclusive rectangle. rowsToSend turns a StringGrid's
// selection and current row into the rows to send and that same flag.
TEST(SendLine, TheFourLinesForMonProcessSpid) {
    EXPECT_EQ(sendLine(SendAction::Column, "monProcess", "SPID", true), "--SPID");
    EXPECT_EQ(sendLine(SendAction::TableColumn, "monProcess", "SPID", true), "--monProcess.SPID");
    EXPECT_EQ(sendLine(SendAction::SelectAll, "monProcess", "SPID", true),
              "--select getdate() as MonTS, \"monProcess\" as [monProcess], * from "
              "master..monProcess");
    // With one row selected, the where line has two spaces before "from". The multi-row form in
    // the next test has one.
    EXPECT_EQ(sendLine(SendAction::SelectWhere, "monProcess", "SPID", true),
              "--select getdate() as MonTS, \"monProcess\" as [monProcess], *  from "
              "master..monProcess where SPID = ");
}

TEST(SendLine, OnlyTheWhereClauseDependsOnHowManyRowsAreSelected) {
    // For the other three actions the one-row flag makes no difference.
    for (SendAction action : {SendAction::Column, SendAction::TableColumn, SendAction::SelectAll})
        EXPECT_EQ(sendLine(action, "monLocks", "SPID", true),
                  sendLine(action, "monLocks", "SPID", false));
    EXPECT_EQ(sendLine(SendAction::SelectWhere, "monLocks", "SPID", false),
              "--select getdate() as MonTS, \"monLocks\" as [monLocks], * from master..monLocks "
              "where SPID = ");
}

TEST(SendLine, NamesGoInAsTheCatalogueSpellsThemAndOnlyTheLiteralDoublesAQuote) {
    // Empty names are not checked or filled in: the output is just the dashes and the separating
    // dot.
    EXPECT_EQ(sendLine(SendAction::TableColumn, "", "", true), "--.");
    EXPECT_EQ(sendLine(SendAction::Column, "", "", true), "--");
    // The quote inside the name is doubled only in the quoted literal. The bracketed alias and the
    // master.. name keep it single.
    EXPECT_EQ(sendLine(SendAction::SelectAll, "mon\"X", "c", false),
              "--select getdate() as MonTS, \"mon\"\"X\" as [mon\"X], * from master..mon\"X");
}

TEST(CellInSelection, EdgesBelongToTheRectangle) {
    // Columns 0 to 2 and rows 2 to 4, both ends inclusive, as the edge cases below confirm.
    const toolkit::GridRect rect{0, 2, 2, 4};
    const struct {
        int col, row;
        bool inside;
    } cases[] = {{0, 2, true},  {2, 4, true},  {1, 3, true},  {0, 1, false},
                 {0, 5, false}, {3, 3, false}, {-1, 3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(cellInSelection(rect, c.col, c.row), c.inside) << c.col << "," << c.row;
}

TEST(RowsToSend, OneSelectedRowIsTheCurrentRowOtherwiseEverySelectedRowTopDown) {
    toolkit::StringGrid grid(3, 8);
    grid.SetCurrent(0, 3);
    // A selection of row 3 alone, with the current row also 3, sends that row and sets the one-row
    // flag.
    grid.SetSelection({0, 3, 2, 3});
    RowsToSend sent = rowsToSend(grid);
    EXPECT_EQ(sent.rows, std::vector<int>{3});
    EXPECT_TRUE(sent.oneRowSelected);

    grid.SetSelection({0, 2, 2, 5});
    sent = rowsToSend(grid);
    // Rows 2 to 5 come out top down, and the one-row flag is false.
    EXPECT_EQ(sent.rows, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(sent.oneRowSelected);

    // A selection reaching past the last row sends the rows there are.
    grid.SetSelection({0, 6, 2, 12});
    // The grid has rows 0 to 7, so a selection of rows 6 to 12 is cut to 6 and 7.
    EXPECT_EQ(rowsToSend(grid).rows, (std::vector<int>{6, 7}));
    // A selection that leaves column 0 out holds no row.
    grid.SetSelection({1, 2, 2, 5});
    // Starting at column 1 leaves column 0 out, and then no row is sent at all.
    EXPECT_EQ(rowsToSend(grid).rows, std::vector<int>{});
}
