// The simulated-server backend: batches of several statements, which the
// SQLite ODBC driver refuses, and the T-SQL forms the other backend lacks.

#include "platform/db/Ado.h"

#include "tests/support/DbErrorText.h"
#include "tests/support/OdbcSandbox.h"

#include <gtest/gtest.h>

using db::AdoConnection;
using db::AdoQuery;
using dbtest::errorOf;

namespace {

// Fixture: each test gets a fresh connection whose string points at the simulated server, and a
// query bound to that connection. Neither is opened until a test calls open or Open.
class SimBackend : public testing::Test {
protected:
    SimBackend() {
        connection.SetConnectionString(dbtest::aseoledbString("sa", "sim::memory:", ""));
    }

    // Replaces the whole batch with these lines and opens it. Any error Open throws reaches the
    // test unchanged.
    void open(const QStringList& lines) {
        query.SetSQL(lines);
        query.Open();
    }

    AdoConnection connection;
    // Declared after `connection` because members are built in declaration order, so the reference
    // this query takes is to a connection that already exists.
    AdoQuery query{connection};
};

} // namespace

TEST_F(SimBackend, OpenStandsOnTheFirstResultThatHasColumns) {
    // The print yields only a message and the first select is the first result with columns. The
    // second select is never read, so a single Next reaches Eof.
    open({"/**/", "print \"before\"", "select 1 as first", "select 2 as second"});
    EXPECT_EQ(query.FieldNames(), QStringList{"first"});
    EXPECT_EQ(query.FieldText(0), "1");
    query.Next();
    EXPECT_TRUE(query.Eof()) << "the later result is not read into this one";
}

TEST_F(SimBackend, ABatchWithoutColumnsRunsButDoesNotOpen) {
    query.SetSQL({"/**/", "print \"only a message\""});
    // Open demands a result set but ExecSQL does not, so the same message-only batch fails one way
    // and runs the other. An empty text means nothing was thrown.
    EXPECT_EQ(errorOf([&] { query.Open(); }), "CommandText does not return a result set");
    EXPECT_EQ(errorOf([&] { query.ExecSQL(); }), "");
}

TEST_F(SimBackend, UnnamedColumnsAndServerDateTimes) {
    open({"/**/", "select 1, 2, convert(datetime, \"2024-03-05 13:14:15\") \"at\","
                  " convert(datetime, \"2024-03-06\") \"day\""});
    // The two unnamed columns are named by their 1-based position, while the quoted aliases are
    // kept as written.
    EXPECT_EQ(query.FieldNames(), QStringList({"COLUMN1", "COLUMN2", "at", "day"}));
    EXPECT_EQ(query.FieldText("at"), "05/03/2024 13:14:15");
    // A datetime whose time part is midnight shows only its date.
    EXPECT_EQ(query.FieldText("day"), "06/03/2024");
}

TEST_F(SimBackend, AnErrorAnywhereInTheBatchIsThrown) {
    query.SetSQL({"/**/", "select 1 as a", "select * from no_such_table"});
    // The failing statement comes after a select that succeeds, yet Open still throws and leaves
    // the query inactive rather than standing on the first result.
    EXPECT_TRUE(errorOf([&] { query.Open(); }).contains("no_such_table"));
    EXPECT_FALSE(query.Active());
}

TEST_F(SimBackend, EitherProviderReachesTheSimulatedServer) {
    // The string is replaced before anything is opened, so the fixture's string is never used in
    // this test.
    connection.SetConnectionString(dbtest::msdasqlString("sa", "sim::memory:", ""));
    open({"/**/", "select @@spid SPID"});
    // Only non-emptiness is checked, because the server assigns the spid.
    EXPECT_FALSE(query.FieldText("SPID").isEmpty());
}
