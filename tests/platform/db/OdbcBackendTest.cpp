// The ODBC backend through the real unixODBC driver manager, against the
// SQLite ODBC driver and FreeTDS in a private set-up.

#include "platform/db/Ado.h"
#include "platform/db/OdbcDriver.h"

#include "tests/support/DbErrorText.h"
#include "tests/support/OdbcSandbox.h"

#include <gtest/gtest.h>

using db::AdoConnection;
using db::AdoQuery;
using dbtest::errorOf;

namespace {

// Each test connects to the SQLite data source of the private set-up; exec runs statements without
// rows, open runs those that return rows.
class OdbcBackend : public testing::Test {
protected:
    OdbcBackend() {
        // Called for its set-up before the connection string names the SQLite data source.
        dbtest::odbcSandboxDirectory();
        connection.SetConnectionString(dbtest::msdasqlString("sa", dbtest::sqliteDataSource, ""));
    }

    void exec(const QString& sql) {
        query.SetSQL({"/**/", sql});
        query.ExecSQL();
    }

    void open(const QString& sql) {
        query.SetSQL({"/**/", sql});
        query.Open();
    }

    AdoConnection connection;
    AdoQuery query{connection};
};

} // namespace

TEST_F(OdbcBackend, DateAndTimeColumnsReadInTheProcessFormats) {
    exec("drop table if exists stamps");
    exec("create table stamps (at timestamp, day date, clock time)");
    exec("insert into stamps values ('2024-03-05 13:14:15', '2024-03-05', '07:08:09')");
    exec("insert into stamps values ('2024-03-06 00:00:00', '2024-03-06', null)");
    open("select at, day, clock from stamps order by at");
    // Dates read day first; a timestamp at midnight reads as its date alone ("06/03/2024"), and a
    // NULL time reads as empty.
    EXPECT_EQ(query.FieldText("at"), "05/03/2024 13:14:15");
    EXPECT_EQ(query.FieldText("day"), "05/03/2024");
    EXPECT_EQ(query.FieldText("clock"), "07:08:09");
    query.Next();
    EXPECT_EQ(query.FieldText("at"), "06/03/2024");
    EXPECT_EQ(query.FieldText("day"), "06/03/2024");
    EXPECT_EQ(query.FieldText("clock"), "");
}

TEST_F(OdbcBackend, NumbersAndBinaryFromTypedColumns) {
    exec("drop table if exists typed");
    exec("create table typed (r double, i integer, b blob)");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading it back exactly shows
    // the integer column is not read through a double.
    exec("insert into typed values (0.1, 9007199254740993, x'00ff10ab')");
    exec("insert into typed values (1e20, null, null)");
    open("select r, i, b from typed order by r");
    EXPECT_EQ(QStringList({query.FieldText(0), query.FieldText(1), query.FieldText(2)}),
              QStringList({"0.1", "9007199254740993", "0x00FF10AB"}));
    query.Next();
    EXPECT_EQ(QStringList({query.FieldText(0), query.FieldText(1), query.FieldText(2)}),
              QStringList({"1e+20", "", ""}));
}

TEST_F(OdbcBackend, AStatementWithoutRowsRunsButDoesNotOpen) {
    exec("drop table if exists plain");
    query.SetSQL({"/**/", "create table plain (a int)"});
    // The statement runs although Open throws, as the count below shows.
    EXPECT_EQ(errorOf([&] { query.Open(); }), "CommandText does not return a result set");
    EXPECT_FALSE(query.Active());
    open("select count(*) as n from plain");
    EXPECT_EQ(query.FieldText("n"), "0") << "the statement ran although it opened nothing";
}

TEST_F(OdbcBackend, LongValuesArriveWhole) {
    exec("drop table if exists big");
    exec("create table big (t text, b blob)");
    // hex(zeroblob(50000)) gives 100000 '0' characters, each replaced by "é", then "end": 100003
    // characters. The blob of 70000 zero bytes and one more byte reads as "0x" plus two digits a
    // byte: 2 + 2 × 70001.
    exec("insert into big values (replace(hex(zeroblob(50000)), '0', 'é') || 'end', "
         "cast(zeroblob(70000) || x'ff' as blob))");
    open("select t, b from big");
    const QString text = query.FieldText("t");
    EXPECT_EQ(text.size(), 100003);
    EXPECT_EQ(text.count(QChar(u'é')), 100000);
    EXPECT_TRUE(text.endsWith("end"));
    const QString bytes = query.FieldText("b");
    EXPECT_EQ(bytes.size(), 2 + 2 * 70001);
    EXPECT_TRUE(bytes.endsWith("00FF"));
}

TEST_F(OdbcBackend, TextThatIsNotUtf8BecomesReadable) {
    open("select cast(x'48e96c6c6f' as text) as latin, cast(x'80' as text) as euro, "
         "'caf' || char(233) as utf8");
    // Text bytes that are not valid UTF-8 still read as readable characters, while valid UTF-8
    // reads unchanged.
    EXPECT_EQ(query.FieldText("latin"), QString::fromUtf8("Héllo"));
    EXPECT_EQ(query.FieldText("euro"), QString::fromUtf8("€"));
    EXPECT_EQ(query.FieldText("utf8"), QString::fromUtf8("café"));
}

TEST_F(OdbcBackend, AnUnknownDataSourceFailsWithTheDriverManagersText) {
    connection.SetConnectionString(dbtest::msdasqlString("sa", "no_such_dsn", ""));
    // The data-source lookup fails in the driver manager, and the connection stays closed.
    const QString error = errorOf([&] { open("select 1 as a"); });
    EXPECT_TRUE(error.contains("Data source name not found")) << error.toStdString();
    EXPECT_FALSE(connection.Connected());
}

TEST_F(OdbcBackend, ARefusedStatementCarriesTheDriversText) {
    const QString error = errorOf([&] { open("selec 1"); });
    EXPECT_TRUE(error.contains("syntax error")) << error.toStdString();
}

// A login name or password may hold any of ";{}=" and still reach the driver
// as one value; the same text spliced in raw would switch the data source.
TEST_F(OdbcBackend, ValuesWithSeparatorsCannotChangeTheConnection) {
    // Both values hold ";", "=" and braces, yet the login reaches the SQLite data source, since
    // the query returns 1.
    const QString password = "x};DSN=no_such_dsn;{";
    connection.SetConnectionString(
        dbtest::msdasqlString("u;DSN=no_such_dsn=", dbtest::sqliteDataSource, password));
    open("select 1 as a");
    EXPECT_EQ(query.FieldText("a"), "1");

    // Spliced without braces, the same password carries a second DSN key, and the connect fails to
    // find a data source.
    const QString raw = QStringLiteral("DSN=%1;UID=sa;PWD=%2;DATABASE=master")
                            .arg(dbtest::sqliteDataSource, password);
    EXPECT_TRUE(errorOf([&] { db::connectOdbc(raw); }).contains("Data source name not found"))
        << "the unbraced string is the fault the braces prevent";
}

TEST_F(OdbcBackend, AnUnreachableServerFailsWithAClearMessage) {
    // A name under the reserved .invalid domain never resolves; the refusing server turns the
    // connection away; both give "Unable to connect".
    for (const QString& server : {QStringLiteral("no-such-ase-server.invalid"),
                                  QString::fromLatin1(dbtest::refusingServer)}) {
        connection.SetConnectionString(dbtest::aseoledbString("sa", server, "pw"));
        const QString error = errorOf([&] { open("select 1 as a"); });
        EXPECT_TRUE(error.contains("Unable to connect")) << error.toStdString();
        EXPECT_FALSE(connection.Connected());
    }
}

// The server takes the connection and never answers: the connect gives up at the
// login timeout, whatever the driver does. Takes that long.
TEST_F(OdbcBackend, AServerThatNeverAnswersFailsAtTheLoginTimeout) {
    // The test takes as long as the login timeout.
    connection.SetConnectionString(dbtest::aseoledbString("sa", dbtest::silentServer, "pw"));
    const QString error = errorOf([&] { open("select 1 as a"); });
    EXPECT_TRUE(error.contains("timeout", Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_FALSE(connection.Connected());
}

TEST_F(OdbcBackend, AnUnknownProviderIsRefused) {
    // A provider other than those mapped is refused with its name in the message.
    connection.SetConnectionString("Provider=SQLOLEDB.1;Data Source=x");
    EXPECT_TRUE(errorOf([&] { open("select 1 as a"); }).contains("SQLOLEDB.1"));
}

// A data source that does not hold a column to its declared type (SQLite) hands
// over what it stored: text in an int column, a fraction in a smallint one.
TEST_F(OdbcBackend, AValueUnlikeItsDeclaredTypeReadsAsStored) {
    exec("drop table if exists loose");
    exec("create table loose (i int, s smallint)");
    exec("insert into loose values ('abc', 2.5)");
    // 99999999999 is beyond a 32-bit int, yet reads back whole, as does text in the smallint
    // column.
    exec("insert into loose values (99999999999, 'x1')");
    open("select i, s from loose order by rowid");
    EXPECT_EQ(QStringList({query.FieldText(0), query.FieldText(1)}), QStringList({"abc", "2.5"}));
    query.Next();
    EXPECT_EQ(QStringList({query.FieldText(0), query.FieldText(1)}),
              QStringList({"99999999999", "x1"}));
}

// Each text column's value is read over the one of the row before: a longer,
// shorter, NULL, non-ASCII or empty value leaves nothing of it behind.
TEST_F(OdbcBackend, EachRowsTextStandsAlone) {
    exec("drop table if exists texts");
    exec("create table texts (n integer, t varchar(20))");
    const QStringList stored = {"abcdef", "x", "", "h\u00e9llo", "yz", "longer than all"};
    for (int i = 0; i < stored.size(); ++i)
        exec(QStringLiteral("insert into texts values (%1, '%2')").arg(2 * i).arg(stored[i]));
    exec("insert into texts values (1, null)"); // between the first two
    open("select t from texts order by n");
    QStringList read;
    for (; !query.Eof(); query.Next())
        read.append(query.FieldText(0));
    QStringList expected = stored;
    // The NULL reads as empty text, so "" goes in at index 1 between "abcdef" and "x".
    expected.insert(1, "");
    EXPECT_EQ(read, expected);
}
