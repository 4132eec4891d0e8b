// The "Is Conf." rule, the sort buttons' alternation, the client-side grouping
// by "Is Conf." and the buttons' places over the columns.

#include "catalogue/MonTablesGrid.h"
#include "catalogue/MonTablesSort.h"
#include "config/MonRequirements.h"
#include "exec/DelimitedRows.h"
#include "platform/db/Ado.h"
#include "platform/toolkit/StringGrid.h"
#include "platform/toolkit/StringList.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace catalogue;

// The requirement lines plus an added "MONSHOUTING=None" entry; table names match the listed names
// in any letter case, but a trailing blank or an empty name matches nothing and gives "YES".
TEST(IsConf, NoOnlyForATableListedWithNoneWhateverTheLetterCase) {
    toolkit::StringList requirements;
    requirements.Lines = config::monRequirementLines();
    requirements.Add("MONSHOUTING=None");
    const struct {
        const char* table;
        const char* expected;
    } cases[] = {
        {"monCachePool", "NO"},     {"moncachepool", "NO"},
        {"monShouting", "NO"},      {"monDeadLock", "YES"},
        {"monSysStatement", "YES"}, {"monNotListed", "YES"},
        {"monCachePool ", "YES"},   {"", "YES"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isConfText(requirements, c.table), c.expected) << c.table;
}

// Tag 1 gives ascending order, or NO before YES, and passes tag 2 on; tag 2 gives the reverse and
// passes tag 1 back.
TEST(SortSteps, EachTagAlternatesBetweenItsTwoOrders) {
    EXPECT_EQ(serverSortStep(1).direction, "ASC");
    EXPECT_EQ(serverSortStep(1).nextTag, 2);
    EXPECT_EQ(serverSortStep(2).direction, "DESC");
    EXPECT_EQ(serverSortStep(2).nextTag, 1);
    EXPECT_EQ(groupSortStep(1).first, "NO");
    EXPECT_EQ(groupSortStep(1).second, "YES");
    EXPECT_EQ(groupSortStep(1).nextTag, 2);
    EXPECT_EQ(groupSortStep(2).first, "YES");
    EXPECT_EQ(groupSortStep(2).second, "NO");
    EXPECT_EQ(groupSortStep(2).nextTag, 1);
}

namespace {

// Sets the row count to the number of rows and copies four cells of each, so every row given needs
// at least four cells.
void fill(toolkit::StringGrid& grid, const QList<QStringList>& rows) {
    grid.SetRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, r, rows[r][c]);
}

QList<QStringList> rowsOf(const toolkit::StringGrid& grid) {
    QList<QStringList> rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        rows.append(exec::gridRowCells(grid, r));
    }
    return rows;
}

const QStringList kTitles{"Table Name", "H", "Description", "Is Conf."};
const QStringList kBlank{"", "", "", ""};

} // namespace

// "no" in lower case and "MAYBE" match neither value, so like the two blank rows they end up as
// blank rows at the bottom.
TEST(GroupRows, EachGroupKeepsItsOrderAndBlankOrStrangeRowsSinkAsBlanks) {
    const QStringList a{"monA", "0", "a", "YES"};
    const QStringList b{"monB", "1", "b", "NO"};
    const QStringList c{"monC", "0", "c", "YES"};
    const QStringList d{"monD", "0", "d", "NO"};
    const QStringList odd{"monOdd", "0", "odd", "no"};
    const QStringList maybe{"monMaybe", "0", "maybe", "MAYBE"};
    toolkit::StringGrid grid(4, 2);
    fill(grid, {kTitles, a, kBlank, b, odd, c, maybe, d, kBlank});

    // NO rows come first in their order (b, d), then YES rows (a, c), then four blanks for the two
    // blanks, odd and maybe; the nine rows stay nine.
    groupRowsByValue(grid, kIsConfCol, "NO", "YES");
    EXPECT_EQ(rowsOf(grid),
              QList<QStringList>({kTitles, b, d, a, c, kBlank, kBlank, kBlank, kBlank}));
    groupRowsByValue(grid, kIsConfCol, "YES", "NO");
    EXPECT_EQ(rowsOf(grid),
              QList<QStringList>({kTitles, a, c, b, d, kBlank, kBlank, kBlank, kBlank}));

    // A grid holding only its title row comes out unchanged.
    toolkit::StringGrid titleOnly(4, 2);
    fill(titleOnly, {kTitles});
    groupRowsByValue(titleOnly, kIsConfCol, "NO", "YES");
    EXPECT_EQ(rowsOf(titleOnly), QList<QStringList>({kTitles}));
}

TEST(SortButtonPlaces, TheButtonsFollowTheColumnWidthsFromTheFirstButtonsLeftEdge) {
    // Each left edge is the previous left plus the previous width; the first button is 2 wider
    // than its column, the others 1 wider: 134+2=136, 1+136=137, 48+1=49, 137+49=186.
    const std::array<ButtonPlace, 4> start{{{1, 136}, {137, 49}, {186, 450}, {636, 69}}};
    EXPECT_EQ(sortButtonPlaces(1, {134, 48, 449, 68}), start);
    const std::array<ButtonPlace, 4> dragged{{{5, 202}, {207, 1}, {208, 11}, {219, 69}}};
    // The same rule after a drag: 200+2=202 at left 5, then 5+202=207, 207+1=208, 208+11=219, so a
    // zero-width column still gets a 1-wide button.
    EXPECT_EQ(sortButtonPlaces(5, {200, 0, 10, 68}), dragged);
}

TEST(MonTablesGridFill, RowOneIsClearedFirstAndRowsBelowTheServersRowsKeepTheirText) {
    db::AdoConnection connection;
    connection.SetConnectionString(
        "Provider=MSDASQL.1;User ID=sa;Data Source=sim::memory:;Password=");
    db::AdoQuery query(connection);
    // A user table stands in for a server with two monitoring tables.
    for (const char* sql :
         {"create table tempdb..few (TableName varchar(30), Indicators int, Description "
          "varchar(30) null)",
          "insert into tempdb..few values (\"monB\", 3, null)",
          "insert into tempdb..few values (\"MONCACHEPOOL\", 0, \"c\")"}) {
        query.SetSQL({"/**/", sql});
        query.ExecSQL();
    }
    toolkit::StringList requirements;
    requirements.Lines = config::monRequirementLines();
    // Twelve rows all marked "old r", so the test can see which rows prepare and fill overwrite.
    toolkit::StringGrid grid(4, 12);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, r, QString("old %1").arg(r));

    // Prepare sets the row count to kMonTablesRows, writes the titles and blanks only row 1; row 2
    // still reads "old 2".
    prepareMonTablesGrid(grid);
    EXPECT_EQ(grid.RowCount(), kMonTablesRows);
    EXPECT_EQ(rowsOf(grid)[0], kTitles);
    EXPECT_EQ(rowsOf(grid)[1], kBlank);
    EXPECT_EQ(grid.Cells(0, 2), "old 2");

    // Indicators&1 turns 3 into 1; DESC puts monB first here, and the null description of monB
    // comes out as an empty cell.
    query.SetSQL({"/**/", "select TableName, Indicators&1 \"Ind\", Description from tempdb..few "
                          "order by 1 DESC"});
    query.Open();
    fillMonTablesGrid(query, grid, requirements);
    const QList<QStringList> rows = rowsOf(grid);
    EXPECT_EQ(rows[1], QStringList({"monB", "1", "", "YES"}));
    // MONCACHEPOOL matches its requirement in any letter case, so it gets "NO".
    EXPECT_EQ(rows[2], QStringList({"MONCACHEPOOL", "0", "c", "NO"}));
    // Rows after the last server row keep their old text.
    EXPECT_EQ(rows[3], QStringList({"old 3", "old 3", "old 3", "old 3"}));
    EXPECT_EQ(rows[9][0], "old 9");
}
