/*
 * Tests the configuration update logic without a window. updateStatement builds the sp_configure
 * call, and isWholeNumber decides which values may be sent. sendConfigurationChanges walks a grid
 * and executes one statement for each row whose configured and run texts differ, reporting each
 * row it sends. A Recorder supplies the hooks: it records statements and rows and throws DbError
 * for a statement containing a chosen text. This lets the tests see exactly where an update stops
 * and what its outcome reports.
 */
#include "config/ConfigurationChanges.h"
#include "platform/db/DbError.h"
#include "platform/toolkit/StringGrid.h"

#include <gtest/gtest.h>

using namespace config;

namespace {

const QString kProcedure = QStringLiteral("sybsystemprocs.dbo.sp_configure");

// A configuration grid of name, configured value and run value rows.
void fill(toolkit::StringGrid& grid, const QList<QStringList>& rows) {
    // Row 0 is kept for titles. Each row fills column 0 with the name, column 3 with the
    // configured value and column 4 with the run value.
    grid.SetColCount(6);
    grid.SetRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        grid.SetCells(0, r + 1, rows[r][0]);
        grid.SetCells(3, r + 1, rows[r][1]);
        grid.SetCells(4, r + 1, rows[r][2]);
    }
}

struct Recorder {
    QStringList executed;
    QList<int> sentRows;
    QString refuse; // a statement holding this text is refused as the server would
    // The refusal check runs before the statement is recorded, so a refused statement never
    // appears in executed. The second hook records each sent row's grid number.
    ConfigurationUpdateHooks hooks() {
        return {[this](const QString& statement) {
                    if (!refuse.isEmpty() && statement.contains(refuse))
                        throw db::DbError(QStringLiteral("refused by the server"));
                    executed.append(statement);
                },
                [this](int row, const QString&) { sentRows.append(row); }};
    }
};

} // namespace

// The name is trimmed and its quotes are doubled. The value goes in exactly as typed, blanks
// included, and empty texts still give a statement.
TEST(ConfigurationChanges, TheStatementNamesTheParameterTrimmedAndQuotedAndTheValueAsTyped) {
    const struct {
        QString name, value, statement;
    } cases[] = {
        {"deadlock pipe active", "1",
         "sybsystemprocs.dbo.sp_configure @configname = \"deadlock pipe active\", @configvalue = "
         "1"},
        {"  deadlock pipe active\t", " 1 ",
         "sybsystemprocs.dbo.sp_configure @configname = \"deadlock pipe active\", @configvalue = "
         " 1 "},
        // A quote in the name stays inside the literal.
        {"odd \"name\"", "0",
         "sybsystemprocs.dbo.sp_configure @configname = \"odd \"\"name\"\"\", @configvalue = 0"},
        {"", "", "sybsystemprocs.dbo.sp_configure @configname = \"\", @configvalue = "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(updateStatement(kProcedure, c.name, c.value), c.statement);
}

TEST(ConfigurationChanges, OnlyADecimalIntegerWithBlanksAroundItMayBeSent) {
    // A whole number is an optional sign and ASCII digits with spaces or tabs around them. Length
    // is not limited, so 20 digits pass.
    for (const char* good : {"0", "1", "-5", "+7", " 12 ", "\t3", "007", "99999999999999999999"})
        EXPECT_TRUE(isWholeNumber(QString::fromLatin1(good))) << good;
    // Anything after the digits except blanks fails, a newline included. So do a sign with no
    // digit right after it, fractions, exponents and other bases.
    for (const char* bad : {"", " ", "-", "+", "1.5", "1e3", "0x10", "1 2", "1; kill 12",
                            "1 shutdown", "--", "one", "1-", "- 1", "1\n"})
        EXPECT_FALSE(isWholeNumber(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(isWholeNumber(QString::fromUtf8("\u0661"))); // an Arabic-Indic one
}

TEST(ConfigurationChanges, SendsEveryRowWhoseTextsDifferExactlyInRowOrder) {
    toolkit::StringGrid grid;
    // Texts are compared exactly, so " 1" and "+1" differ from "1", while the all-empty row
    // matches and is skipped. sentRows holds grid rows, so b, c and e are 2, 3 and 5.
    fill(grid, {{"a", "1", "1"},
                {"b", "0", "1"},
                {"c", " 1", "1"},
                {"d", "1", "1"},
                {"e", "+1", "1"},
                {"", "", ""}});
    Recorder server;
    const ConfigurationUpdateOutcome outcome = sendConfigurationChanges(grid, "p", server.hooks());
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(server.executed, QStringList({"p @configname = \"b\", @configvalue = 0",
                                            "p @configname = \"c\", @configvalue =  1",
                                            "p @configname = \"e\", @configvalue = +1"}));
    EXPECT_EQ(server.sentRows, QList<int>({2, 3, 5}));
    EXPECT_EQ(outcome.lastStatement, server.executed.last());

    toolkit::StringGrid unchanged;
    fill(unchanged, {{"a", "1", "1"}});
    // With no differing row, lastStatement is empty.
    EXPECT_EQ(sendConfigurationChanges(unchanged, "p", server.hooks()).lastStatement, QString());
}

TEST(ConfigurationChanges, TheFirstRefusedRowEndsTheUpdate) {
    // Refused by the server, or here because the value could carry a second command.
    const struct {
        QString secondValue;
        QString refuse;
        QString error;
    } cases[] = {
        {"5", "\"b\"", "refused by the server"},
        {"1; kill 12", "",
         "\"b\" was not set: its value must be a whole number, not \"1; kill 12\"."},
        {"", "", "\"b\" was not set: its value must be a whole number, not \"\"."},
    };
    for (const auto& c : cases) {
        toolkit::StringGrid grid;
        // b is the second changed row: a goes through, b stops the update and c is never tried.
        // lastStatement holds b's statement with the name trimmed, whether the server refused it
        // or the value check held it back before execution.
        fill(grid, {{"a", "0", "1"}, {" b ", c.secondValue, "1"}, {"c", "0", "1"}});
        Recorder server;
        server.refuse = c.refuse;
        const ConfigurationUpdateOutcome outcome =
            sendConfigurationChanges(grid, "p", server.hooks());
        EXPECT_EQ(server.executed, QStringList({"p @configname = \"a\", @configvalue = 0"}));
        EXPECT_EQ(server.sentRows, QList<int>({1}));
        EXPECT_EQ(outcome.lastStatement, "p @configname = \"b\", @configvalue = " + c.secondValue);
        EXPECT_EQ(outcome.error, c.error);
    }
}
