// The composer's statements line by line, and the notes about a chosen table.

#include "compose/ComposerStatements.h"
#include "compose/TableNotes.h"
#include "platform/toolkit/StringGrid.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace compose;

TEST(ComposerStatements, TheFiveQueriesLineByLine) {
    EXPECT_EQ(
        allTableNamesQueryLines(),
        QStringList({"/**/", "select TableName", "from master..monTables", "order by TableName"}));
    EXPECT_EQ(tableColumnNamesQueryLines("monProcess"),
              QStringList({"/**/", "select distinct ColumnName", "from master..monTableColumns",
                           "where TableName = \"monProcess\"", "order by ColumnName"}));
    EXPECT_EQ(allColumnNamesQueryLines(),
              QStringList({"/**/", "select distinct ColumnName", "from master..monTableColumns",
                           "order by ColumnName"}));
    EXPECT_EQ(columnDescriptionsQueryLines("SPID"),
              QStringList({"/**/", "select \"(\" + TableName + \")\" + Description \"DSC\"",
                           "from master..monTableColumns", "where ColumnName = \"SPID\""}));
    // With false, a TableName condition is added using the table text exactly as given; the
    // leading space stays.
    EXPECT_EQ(qualifiedColumnQueryLines("SPID", " monProcess", false),
              QStringList({"/**/", "select TableName + \".\" + ColumnName \"COL\"",
                           "from master..monTableColumns", "where ColumnName = \"SPID\"",
                           "and TableName = \" monProcess\"", "order by TableName, ColumnName"}));
    // With true, the table condition is dropped, so every table that has the column matches.
    EXPECT_EQ(qualifiedColumnQueryLines("SPID", "monProcess", true),
              QStringList({"/**/", "select TableName + \".\" + ColumnName \"COL\"",
                           "from master..monTableColumns", "where ColumnName = \"SPID\"",
                           "order by TableName, ColumnName"}));
}

// A double quote inside a name is written twice, so a"b becomes "a""b". Index 3 is the where line
// and index 4 the and line.
TEST(ComposerStatements, AQuoteInANameIsDoubled) {
    EXPECT_EQ(tableColumnNamesQueryLines("a\"b")[3], "where TableName = \"a\"\"b\"");
    // A lone quote gives four characters: the opening quote, the doubled pair, and the closing
    // quote.
    EXPECT_EQ(columnDescriptionsQueryLines("\"")[3], "where ColumnName = \"\"\"\"");
    const QStringList lines = qualifiedColumnQueryLines("x\"", "y\"", false);
    EXPECT_EQ(lines[3], "where ColumnName = \"x\"\"\"");
    EXPECT_EQ(lines[4], "and TableName = \"y\"\"\"");
}

namespace {

// Row 0 the titles; then monDeadLock, a stateful table needing nothing, and a
// stateful table listed twice.
void fillTables(toolkit::StringGrid& grid) {
    // Columns are name, H, description and Is Conf. H is 1 for monState, and the two monTwice rows
    // differ in H.
    const QList<QStringList> rows{{"Table Name", "H", "Description", "Is Conf."},
                                  {"monDeadLock", "0", "Deadlocks, newest last.", "YES"},
                                  {"monState", "1", "Server state.", "NO"},
                                  {"monTwice", "1", "First listing.", "YES"},
                                  {"monTwice", "0", "Second listing.", "YES"}};
    // Sets five rows on a grid built with 4 columns and 2 rows; row 0 keeps the titles.
    grid.SetRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, r, rows[r][c]);
}

} // namespace

TEST(TableNotes, TheRequirementNoteUnlessNoneThenStatefulNoteAndDescriptionPerListedRow) {
    toolkit::StringGrid tables(4, 2);
    fillTables(tables);
    // The requirement note is "NOTE! Table <name> " followed by the requirement text, unless that
    // text contains "None". Next comes the stateful note, then one description for each matching
    // grid row, in grid order.
    const QString deadlock = "Required Confs: deadlock pipe active; deadlock pipe max messages";
    EXPECT_EQ(tableNotes("monDeadLock", deadlock, tables),
              QStringList({"NOTE! Table monDeadLock " + deadlock, "Deadlocks, newest last."}));
    EXPECT_EQ(tableNotes("monState", "Required Confs: None", tables),
              QStringList({"NOTE! Table monState is stateful!", "Server state."}));
    // Listed twice, monTwice still gets a single stateful note but both of its descriptions.
    EXPECT_EQ(
        tableNotes("monTwice", "Required Confs: None", tables),
        QStringList({"NOTE! Table monTwice is stateful!", "First listing.", "Second listing."}));
    // Not in the requirement list, nor in the table list; names compare with letter case.
    EXPECT_EQ(tableNotes("monMissing", "Required Confs: ", tables),
              QStringList({"NOTE! Table monMissing Required Confs: "}));
    // The lower-case name matches no grid row, so only the requirement note remains.
    EXPECT_EQ(tableNotes("mondeadlock", "Required Confs: ", tables),
              QStringList({"NOTE! Table mondeadlock Required Confs: "}));
    // "None" anywhere in the text, in that letter case, drops the requirement note.
    EXPECT_EQ(tableNotes("monX", "Required Confs: NoneSuch", tables), QStringList());
    EXPECT_EQ(tableNotes("monX", "Required Confs: none", tables),
              QStringList({"NOTE! Table monX Required Confs: none"}));
}
