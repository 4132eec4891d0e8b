// The catalogue's statements, line by line, and what they find on the
// simulated server when a name or search text holds a quote or a LIKE wildcard.

#include "catalogue/CatalogueStatements.h"
#include "platform/db/Ado.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace catalogue;

TEST(CatalogueStatements, TheTableListOrdersByTheSelectListPositionOfTheGridColumn) {
    const QStringList head{"/**/", "select TableName, Indicators&1 \"Ind\", Description",
                           "from master..monTables"};
    EXPECT_EQ(monTablesQueryLines(0, "ASC"), head + QStringList{"order by 1 ASC"});
    EXPECT_EQ(monTablesQueryLines(1, "ASC"), head + QStringList{"order by 2 ASC"});
    EXPECT_EQ(monTablesQueryLines(2, "DESC"), head + QStringList{"order by 3 DESC"});
}

TEST(CatalogueStatements, TheColumnNamesAndTheThreeLookupsLineByLine) {
    EXPECT_EQ(
        columnNamesQueryLines(),
        QStringList({"/**/", "select ColumnName, count(*) \"NR\"", "from master..monTableColumns",
                     "group by ColumnName", "order by ColumnName asc"}));
    // The table name is used as it stands: not trimmed, letter case kept.
    EXPECT_EQ(tableColumnsQueryLines(" monProcess"),
              QStringList({"/**/", "select TableName, Description, ColumnName",
                           "from master..monTableColumns", "where TableName = \" monProcess\""}));
    // Only A to Z are lowered; blanks stay.
    EXPECT_EQ(columnTablesQueryLines("SPÍD "),
              QStringList({"/**/", "select TableName, ColumnName, Description",
                           "from master..monTableColumns", "where lower(ColumnName) = \"spÍd \""}));
    EXPECT_EQ(
        columnSearchQueryLines("Spid"),
        QStringList({"/**/", "select TableName, ColumnName, Description",
                     "from master..monTableColumns", "where lower(ColumnName) like \"%spid%\""}));
    EXPECT_EQ(columnSearchQueryLines("").last(), "where lower(ColumnName) like \"%%\"");
}

TEST(CatalogueStatements, AQuoteInAValueIsDoubledSoItStaysInsideTheLiteral) {
    EXPECT_EQ(quotedLiteral("monProcess"), "\"monProcess\"");
    EXPECT_EQ(quotedLiteral(""), "\"\"");
    EXPECT_EQ(quotedLiteral("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(quotedLiteral("\""), "\"\"\"\"");
    EXPECT_EQ(columnSearchQueryLines("x\" or 1=1 --").last(),
              "where lower(ColumnName) like \"%x\"\" or 1=1 --%\"");
}

namespace {

// Each lookup statement on a private simulated server: the rows it finds, or the server's error.
class LookupOnServer : public ::testing::Test {
protected:
    db::AdoConnection connection;
    db::AdoQuery query{connection};

    void SetUp() override {
        connection.SetConnectionString(
            "Provider=MSDASQL.1;User ID=sa;Data Source=sim::memory:;Password=");
    }
    QStringList found(const QStringList& lines) {
        query.SetSQL(lines);
        query.Open();
        QStringList rows;
        for (; !query.Eof(); query.Next())
            rows.append(query.FieldText("TableName") + "." + query.FieldText("ColumnName"));
        query.Close();
        return rows;
    }
};

} // namespace

TEST_F(LookupOnServer, QuotesFindNothingAndBreakNothingWhileWildcardsKeepTheirMeaning) {
    for (const char* text : {"\"", "a\"b", "\"\"", "SPID\" or TableName like \"%"}) {
        EXPECT_EQ(found(tableColumnsQueryLines(text)), QStringList()) << text;
        EXPECT_EQ(found(columnTablesQueryLines(text)), QStringList()) << text;
        EXPECT_EQ(found(columnSearchQueryLines(text)), QStringList()) << text;
    }
    const QStringList every = found(columnSearchQueryLines(""));
    EXPECT_GT(every.size(), 300);
    EXPECT_EQ(found(columnSearchQueryLines("%")), every);
    EXPECT_EQ(found(columnSearchQueryLines("_")), every);
    // "_" stands for any one character, so "s_id" finds the SPID columns and more.
    const QStringList spid = found(columnSearchQueryLines("spid"));
    const QStringList anyOneCharacter = found(columnSearchQueryLines("s_id"));
    EXPECT_TRUE(spid.contains("monProcess.SPID"));
    for (const QString& row : spid)
        EXPECT_TRUE(anyOneCharacter.contains(row)) << row.toStdString();
    EXPECT_EQ(found(columnTablesQueryLines("%")), QStringList());
    EXPECT_TRUE(found(columnTablesQueryLines("SpId")).contains("monProcess.SPID"));
}
