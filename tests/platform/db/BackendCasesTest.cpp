// The behaviours the backends share, from one table of statements whose
// dialects agree, run against the SQLite ODBC driver, the simulated server in
// process, and the simulated server over the network through FreeTDS.

#include "platform/db/Ado.h"

#include "tests/support/OdbcSandbox.h"

#include <gtest/gtest.h>

using db::AdoConnection;
using db::AdoQuery;
using db::DbError;

namespace {

// One backend under test: a name used in the test names, and the ADO connection string that
// reaches it.
struct Backend {
    const char* name;
    QString connectionString;
};

Backend odbcBackend() {
    // Called for its set-up of the private ODBC configuration before the string names the SQLite
    // data source.
    dbtest::odbcSandboxDirectory();
    return {"odbc", dbtest::msdasqlString("sa", dbtest::sqliteDataSource, "")};
}

Backend simulatorBackend() {
    return {"simulator", dbtest::msdasqlString("sa", "sim::memory:", "")};
}

// The simulated server again, through unixODBC, FreeTDS and its TDS listener.
Backend wireBackend() {
    dbtest::wireServerPort();
    return {"wire", dbtest::aseoledbString("sa", dbtest::wireServer, "")};
}

// The gtest printing hook, found by argument-dependent lookup, so failure messages show the
// backend's name.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// Each test gets a new connection set to the parameter's string; the query opens through it, so a
// failed open can be checked against Connected().
class BackendCases : public testing::TestWithParam<Backend> {
protected:
    BackendCases() { connection.SetConnectionString(GetParam().connectionString); }

    void open(const QString& sql) {
        // The statement is given as lines after an empty comment line; CommandText joins them with
        // CRLF, as the last test shows.
        query.SetSQL({"/**/", sql});
        query.Open();
    }

    // The current row's fields as text, in column order.
    QStringList row() const {
        QStringList texts;
        for (int i = 0; i < query.FieldCount(); ++i)
            texts.append(query.FieldText(i));
        return texts;
    }

    AdoConnection connection;
    // Declared after connection, so it is built from a connection that already exists.
    AdoQuery query{connection};
};

struct ResultCase {
    const char* sql;
    QStringList names;
    QStringList firstRow;
};

} // namespace

TEST_P(BackendCases, ResultsReadAsText) {
    // Repeated names get _1, _2 suffixes in column order, skipping names already taken, with case
    // ignored: "A" becomes "A_2" because "a" and "a_1" exist. NULL reads as empty text.
    const ResultCase cases[] = {
        {"select 1 as a, 2 as a, 3 as a", {"a", "a_1", "a_2"}, {"1", "2", "3"}},
        {"select 1 as a_1, 2 as a, 3 as A", {"a_1", "a", "A_2"}, {"1", "2", "3"}},
        {"select null as n, 'x' as t", {"n", "t"}, {"", "x"}},
        {"select -12 as i, 0.5 as r", {"i", "r"}, {"-12", "0.5"}},
    };
    for (const ResultCase& c : cases) {
        open(c.sql);
        EXPECT_EQ(query.FieldNames(), c.names) << c.sql;
        EXPECT_EQ(query.FieldCount(), c.names.size()) << c.sql;
        // Stops this case before Next and FieldText run on a result with no row.
        ASSERT_FALSE(query.Eof()) << c.sql;
        EXPECT_EQ(row(), c.firstRow) << c.sql;
        query.Next();
        EXPECT_TRUE(query.Eof()) << c.sql;
    }
}

TEST_P(BackendCases, FieldsAreFoundByNameInAnyCase) {
    open("select 1 as SPID, 2 as other");
    EXPECT_EQ(query.FieldText("spid"), "1");
    EXPECT_EQ(query.FieldIndex("OTHER"), 1);
    // A name that matches no field throws a DbError that names it.
    try {
        query.FieldIndex("missing");
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.text(), "Field 'missing' not found");
    }
}

TEST_P(BackendCases, ThereIsNoCurrentRowPastTheEnd) {
    open("select 1 as a");
    query.Next();
    ASSERT_TRUE(query.Eof());
    // Past the end, reading a field throws; Next again stays at Eof without throwing.
    EXPECT_THROW(query.FieldText(0), DbError);
    query.Next();
    EXPECT_TRUE(query.Eof());
}

TEST_P(BackendCases, ARefusedStatementThrowsTheServersText) {
    query.SetSQL({"/**/", "select * from no_such_table"});
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.text().contains("no_such_table")) << error.what();
    }
    EXPECT_FALSE(query.Active());
    // The refused statement closes the query but keeps the connection, so the next open runs
    // without reconnecting.
    EXPECT_TRUE(connection.Connected()) << "a refused statement keeps the connection";
    open("select 1 as a");
    EXPECT_EQ(query.FieldText(0), "1");
}

TEST_P(BackendCases, ClosingTheConnectionOrChangingTheTextClosesTheQuery) {
    open("select 1 as a");
    connection.Close();
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.FieldCount(), 0);
    EXPECT_FALSE(connection.Connected());

    open("select 1 as a");
    EXPECT_TRUE(connection.Connected()) << "opening the query connects again";
    // Adding a line closes the open query without reopening it.
    query.AddSQL("select 2 as b");
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.CommandText(), "/**/\r\nselect 1 as a\r\nselect 2 as b");
}

// Each backend's string is built when the suite is instantiated; the lambda names each test after
// its backend.
INSTANTIATE_TEST_SUITE_P(Backends, BackendCases,
                         testing::Values(odbcBackend(), simulatorBackend(), wireBackend()),
                         [](const auto& info) { return std::string(info.param.name); });
