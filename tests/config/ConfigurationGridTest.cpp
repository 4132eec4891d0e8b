// The configuration query, the grid it fills, the lines logged from the grid
// and the search by name.

#include "config/ConfigurationGrid.h"
#include "config/ConfigurationQuery.h"
#include "config/ConfigurationSearch.h"
#include "platform/db/Ado.h"
#include "platform/toolkit/StringGrid.h"

#include <gtest/gtest.h>

using namespace config;

namespace {

// Joins each row's cells with '|', the title row included, so a whole grid compares as one list.
QStringList gridRows(const toolkit::StringGrid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells.append(grid.Cells(c, r));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// The titles that fillConfigurationGrid writes in row 0.
const QString kTitles = "Configuration Name|Unit|Type|Conf. Value|Run Value|Def. Value";

// A private simulated server and the query the window reuses.
class ConfigurationGridFill : public ::testing::Test {
protected:
    db::AdoConnection connection;
    db::AdoQuery query{connection};
    toolkit::StringGrid grid{6, 2};

    void SetUp() override {
        // sim::memory: gives each test its own in-memory simulated server.
        connection.SetConnectionString(
            "Provider=MSDASQL.1;User ID=sa;Data Source=sim::memory:;Password=");
    }
    // ExecSQL is for statements with no result set. fillFrom instead opens a query and fills the
    // grid from it.
    void run(const QString& sql) {
        query.SetSQL({"/**/", sql});
        query.ExecSQL();
    }
    void fillFrom(const QString& sql) {
        query.SetSQL({"/**/", sql});
        query.Open();
        fillConfigurationGrid(query, grid);
    }
};

} // namespace

TEST(ConfigurationQuery, ReadsTheMonitoringGroupOrEveryParameterLineByLine) {
    EXPECT_EQ(configurationQueryLines(false),
              QStringList({"/**/", "select b.name, a.value \"CVALUE\",",
                           "a.value2 \"RVALUE\", a.type, a.unit, a.defvalue",
                           "from master..syscurconfigs a, master..sysconfigures b",
                           "where a.config = b.config", "and b.parent = ", "(select config ",
                           "from master..sysconfigures where name = \"Monitoring\")",
                           "order by b.name"}));
    EXPECT_EQ(configurationQueryLines(true),
              QStringList({"/**/", "select b.name, a.value \"CVALUE\",",
                           "a.value2 \"RVALUE\", a.type, a.unit, a.defvalue",
                           "from master..syscurconfigs a, master..sysconfigures b",
                           "where a.config = b.config", "and b.parent > 1", "order by b.name"}));
}

TEST_F(ConfigurationGridFill, ColumnsFollowTheGridNotTheSelectList) {
    // Five rows from an earlier load: the fill must shrink the grid to the new result.
    grid.SetRowCount(5); // an earlier, longer load
    grid.SetCells(0, 4, "stale");
    fillFrom("select \"b name\" name, 3 \"CVALUE\", 4 \"RVALUE\", \"t\" type, \"u\" unit, null "
             "defvalue union select \"a name\", 1, 2, \"t\", \"u\", 0 order by 1");
    // Cells follow the grid's order (name, unit, type, configured, run, default) whatever the
    // select order is. The null default becomes empty, and the stale row is gone.
    EXPECT_EQ(gridRows(grid), QStringList({kTitles, "a name|u|t|1|2|0", "b name|u|t|3|4|"}));
    EXPECT_TRUE(query.Active()); // left open for whoever reads it next
}

TEST_F(ConfigurationGridFill, AnEmptyResultLeavesOneBlankDataRowAndOneLogLine) {
    grid.SetRowCount(4);
    grid.SetCells(3, 2, "typed");
    fillFrom("select \"x\" name, 1 \"CVALUE\", 1 \"RVALUE\", \"t\" type, \"u\" unit, 0 defvalue "
             "where 1 = 0");
    // An empty result still leaves one data row, all blank, and the text typed into row 2 is gone
    // too. Its log line is just " = ", with an empty name and value.
    EXPECT_EQ(gridRows(grid), QStringList({kTitles, "|||||"}));
    EXPECT_EQ(configurationLogLines(grid), QStringList({" = "}));
}

TEST_F(ConfigurationGridFill, AMissingFieldKeepsTheCellsWrittenBeforeIt) {
    query.SetSQL({"/**/", "select \"x\" name, 1 \"CVALUE\", 2 \"RVALUE\", \"t\" type, \"u\" unit"});
    query.Open();
    // The fill writes cell by cell, so the row keeps the five cells written before the missing
    // defvalue field threw.
    EXPECT_THROW(fillConfigurationGrid(query, grid), db::DbError);
    EXPECT_EQ(gridRows(grid), QStringList({kTitles, "x|u|t|1|2|"}));
}

TEST_F(ConfigurationGridFill, ALoadStopsAtTheLastRowASixteenBitCounterReaches) {
    run("create table tempdb..n (i int)");
    QString batch;
    for (int i = 0; i < 200; ++i)
        batch += QStringLiteral("insert into tempdb..n (i) values (%1)\n").arg(i);
    run(batch);
    // A cross join of the 200 rows with themselves gives 40,000 rows. The fill stops at
    // kMaxConfigurationRows data rows and leaves the query short of Eof.
    fillFrom("select a.i name, 0 \"CVALUE\", 0 \"RVALUE\", \"t\" type, \"u\" unit, 0 defvalue "
             "from tempdb..n a, tempdb..n b"); // 40,000 rows
    EXPECT_EQ(grid.RowCount(), kMaxConfigurationRows + 1);
    EXPECT_FALSE(query.Eof());
}

TEST(ConfigurationLog, OneLinePerDataRowWithTheConfiguredValue) {
    toolkit::StringGrid grid(6, 3);
    grid.SetCells(0, 0, "Configuration Name");
    grid.SetCells(3, 0, "Conf. Value");
    grid.SetCells(0, 1, " padded ");
    grid.SetCells(3, 1, "1");
    grid.SetCells(4, 1, "0");
    grid.SetCells(3, 2, "typed");
    // Each data row gives its name, " = " and column 3, blanks kept. The run value in column 4 is
    // ignored, and the title row gives no line.
    EXPECT_EQ(configurationLogLines(grid), QStringList({" padded  = 1", " = typed"}));
}

TEST(ConfigurationSearch, FindsTheTextInNamesBelowTheCurrentRow) {
    toolkit::StringGrid grid(6, 6);
    const QStringList names{"Configuration Name",
                            "SQL batch capture",
                            "deadlock pipe active",
                            "deadlock pipe max messages",
                            QString::fromUtf8("größe pipé"),
                            "wait event timing"};
    for (int r = 0; r < names.size(); ++r)
        grid.SetCells(0, r, names[r]);
    grid.SetCells(3, 5, "PIPE"); // other columns are not searched
    const struct {
        int current;
        QString text;
        std::optional<int> found;
        // lastRowEntered records the last row the callback was given, and stays 0 when no row was
        // entered.
        int lastRowEntered;
    } cases[] = {
        {1, "PIPE", 2, 2},
        {2, "pipe", 3, 3},
        {3, " pipe\t", std::nullopt, 5},
        {1, "batch", std::nullopt, 5}, // the first data row is never examined
        {0, "batch", 1, 1},
        {1, "   ", std::nullopt, 5},
        {1, QString::fromUtf8("PIPÉ"), std::nullopt, 5}, // only a to z change case
        {1, QString::fromUtf8("GRÖßE"), std::nullopt, 5},
        {1, QString::fromUtf8("größe"), 4, 4},
        {5, "wait", std::nullopt, 0},
    };
    // The search starts below the current row and stops at the first name containing the untrimmed
    // text. Only a to z compare without case, and a search from the last row enters no row. For
    // example, from row 3 " pipe\t" matches nothing, so rows 4 and 5 are entered and the result is
    // empty.
    for (const auto& c : cases) {
        grid.SetRow(c.current);
        int lastRowEntered = 0;
        const std::optional<int> found =
            findConfiguration(grid, c.text, [&](int row) { lastRowEntered = row; });
        EXPECT_EQ(found, c.found) << c.text.toStdString() << " from " << c.current;
        EXPECT_EQ(lastRowEntered, c.lastRowEntered) << c.text.toStdString();
    }
}
