// The real client stack against the listener: unixODBC with the FreeTDS
// driver (through the program's ODBC backend and through plain ODBC calls),
// FreeTDS's tsql and fisql, all with a private configuration.

#include "platform/db/Ado.h"

#include "tests/support/DbErrorText.h"
#include "tests/support/OdbcSandbox.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <thread>

using db::AdoConnection;
using db::AdoQuery;
using dbtest::errorOf;

namespace {

// Calls wireServerPort before reading dbtest::wireServer, which the ASE provider string embeds. It
// defaults to user sa with an empty password, so callers pass arguments only to test a refused
// login.
QString wireString(const QString& user = "sa", const QString& password = "") {
    dbtest::wireServerPort();
    return dbtest::aseoledbString(user, dbtest::wireServer, password);
}

// Plain ODBC handles on a connection to the listener, for what the program's
// backend does not do: timeouts, cancels, parameters, descriptions.
class OdbcClient {
public:
    // Allocates the handles in the order ODBC needs: environment, then connection, then statement.
    // If the connect fails, it throws with the first diagnostic text before any statement handle
    // exists.
    OdbcClient() {
        dbtest::wireServerPort();
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        // The ODBC version must be set before a connection handle is taken from the environment.
        // Version 3 also makes the driver report ODBC 3 states such as 42S02 and HYT00, which
        // later tests compare.
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        // SERVERNAME names a server entry in the FreeTDS configuration rather than a host.
        // DATABASE=master is why the connection starts in master, as the use test checks first.
        std::string text = std::string("DRIVER={FreeTDS};SERVERNAME=") + dbtest::wireServer +
                           ";UID=sa;PWD=;DATABASE=master";
        // SQL_DRIVER_NOPROMPT with a null window means a missing detail fails the call instead of
        // asking for it.
        const SQLRETURN rc =
            SQLDriverConnect(dbc_, nullptr, sqlText(text), SQLSMALLINT(text.size()), nullptr, 0,
                             nullptr, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc))
            throw std::runtime_error("connect: " + diagnostic(SQL_HANDLE_DBC, dbc_));
        // One statement handle serves every call. A caller must close its cursor (SQLFreeStmt with
        // SQL_CLOSE) before running a new statement while a result is still open.
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_);
    }
    // Frees in reverse order of allocation, disconnecting before the connection handle goes.
    ~OdbcClient() {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }

    SQLHDBC dbc() const { return dbc_; }
    SQLHSTMT stmt() const { return stmt_; }
    // Copies the text because sqlText needs a non-const buffer. It returns the raw SQLRETURN, so
    // callers can tell SQL_SUCCESS_WITH_INFO and SQL_NO_DATA from plain success.
    SQLRETURN exec(const std::string& sql) {
        std::string text = sql;
        return SQLExecDirect(stmt_, sqlText(text), SQLINTEGER(text.size()));
    }
    // Reads a 1-based column as characters into a 1024-byte buffer. A NULL comes back as the word
    // NULL, so it differs from an empty value. A failed read comes back as its message in angle
    // brackets, which an EXPECT_EQ then shows.
    std::string text(int column) {
        char buffer[1024];
        SQLLEN length = 0;
        const SQLRETURN rc =
            SQLGetData(stmt_, SQLUSMALLINT(column), SQL_C_CHAR, buffer, sizeof buffer, &length);
        if (!SQL_SUCCEEDED(rc))
            return "<" + diagnostic(SQL_HANDLE_STMT, stmt_) + ">";
        return length == SQL_NULL_DATA ? "NULL" : std::string(buffer);
    }
    // The first value of a one-row statement.
    std::string single(const std::string& sql) {
        SQLFreeStmt(stmt_, SQL_CLOSE);
        if (!SQL_SUCCEEDED(exec(sql)) || !SQL_SUCCEEDED(SQLFetch(stmt_)))
            return "<" + diagnostic(SQL_HANDLE_STMT, stmt_) + ">";
        const std::string value = text(1);
        SQLFreeStmt(stmt_, SQL_CLOSE);
        return value;
    }
    // Reads only the first diagnostic record. With no record it returns "" and leaves *state and
    // *native as the caller set them. sqlState holds the five-character state plus its terminator.
    static std::string diagnostic(SQLSMALLINT type, SQLHANDLE handle, std::string* state = nullptr,
                                  SQLINTEGER* native = nullptr) {
        SQLCHAR sqlState[6] = {};
        SQLCHAR message[512] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, sqlState, &nativeError, message,
                                         sizeof message, &length)))
            return "";
        if (state)
            *state = reinterpret_cast<char*>(sqlState);
        if (native)
            *native = nativeError;
        return reinterpret_cast<char*>(message);
    }

private:
    // ODBC takes SQLCHAR* without const, hence the non-const string reference.
    static SQLCHAR* sqlText(std::string& text) { return reinterpret_cast<SQLCHAR*>(text.data()); }

    SQLHENV env_ = SQL_NULL_HANDLE;
    SQLHDBC dbc_ = SQL_NULL_HANDLE;
    SQLHSTMT stmt_ = SQL_NULL_HANDLE;
};

// Runs a FreeTDS command-line client with the sandbox's configuration.
struct ClientRun {
    // The exit code stays -1 unless the process reports one, and out holds standard output only.
    int exitCode = -1;
    QString out;
};

// Runs the client in the sandbox directory so it reads that configuration. It writes all input and
// then closes the write channel, giving the client end of input even without an exit command. A
// client still running after 60 seconds is killed.
ClientRun runClient(const QString& program, const QStringList& arguments,
                    const QByteArray& input = {}) {
    dbtest::wireServerPort();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(dbtest::odbcSandboxDirectory());
    process.start();
    process.waitForStarted();
    process.write(input);
    process.closeWriteChannel();
    ClientRun run;
    if (!process.waitForFinished(60000))
        process.kill();
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

} // namespace

// The program's own ODBC backend, as the window uses it with the ASE provider's string.
TEST(ClientStack, TheProgramsBackendReadsTypedResults) {
    AdoConnection connection;
    connection.SetConnectionString(wireString());
    AdoQuery query(connection);
    query.SetSQL({"/**/", "select 1 as i, 5000000000 as big, 0.25 as r, 'héllo ✓' as t, null as n,"
                          " convert(datetime, \"2024-03-05 13:14:15\") as at"});
    query.Open();
    EXPECT_EQ(query.FieldNames(), QStringList({"i", "big", "r", "t", "n", "at"}));
    EXPECT_EQ(QStringList({query.FieldText(0), query.FieldText(1), query.FieldText(2),
                           query.FieldText(3), query.FieldText(4), query.FieldText(5)}),
              QStringList({"1", "5000000000", "0.25", "héllo ✓", "", "05/03/2024 13:14:15"}));
    // Moving past the only row must set Eof.
    query.Next();
    EXPECT_TRUE(query.Eof());

    // Each width of whole number at its ends, and a NULL one.
    query.SetSQL({"/**/", "select convert(tinyint, 255), convert(smallint, -32768),"
                          " -2147483647, 2147483647, convert(int, null)"});
    // Opening the same query again runs the new SQL. The values are the smallest and largest ends
    // of tinyint, smallint and int, then a NULL int, which reads as "".
    query.Open();
    QStringList texts;
    for (int c = 0; c < query.FieldCount(); ++c)
        texts.append(query.FieldText(c));
    EXPECT_EQ(texts, QStringList({"255", "-32768", "-2147483647", "2147483647", ""}));
}

// Two AdoConnection objects must open two sessions on the listener. The isEmpty check keeps two
// empty texts from passing the inequality.
TEST(ClientStack, EachConnectionIsItsOwnSpid) {
    AdoConnection first;
    AdoConnection second;
    first.SetConnectionString(wireString());
    second.SetConnectionString(wireString());
    AdoQuery a(first);
    AdoQuery b(second);
    a.SetSQL({"/**/", "select @@spid SPID"});
    b.SetSQL({"/**/", "select @@spid SPID"});
    a.Open();
    b.Open();
    EXPECT_FALSE(a.FieldText("SPID").isEmpty());
    EXPECT_NE(a.FieldText("SPID"), b.FieldText("SPID"));
}

// errorOf returns the error text that Open raises. After the refusal the connection must not count
// as connected.
TEST(ClientStack, ABadLoginIsRefused) {
    AdoConnection connection;
    connection.SetConnectionString(wireString("sa", "not the password"));
    AdoQuery query(connection);
    query.SetSQL({"/**/", "select 1 as a"});
    const QString error = errorOf([&] { query.Open(); });
    EXPECT_TRUE(error.contains("Login failed")) << error.toStdString();
    EXPECT_FALSE(connection.Connected());
}

// The server error keeps its native number and SQLSTATE through the driver. The final single shows
// that the same statement handle still runs a statement after the failure.
TEST(ClientStack, ServerErrorsCarryTheirNumberAndState) {
    OdbcClient client;
    EXPECT_FALSE(SQL_SUCCEEDED(client.exec("select * from no_such_table")));
    std::string state;
    SQLINTEGER native = 0;
    const std::string message =
        OdbcClient::diagnostic(SQL_HANDLE_STMT, client.stmt(), &state, &native);
    EXPECT_EQ(native, 208);
    EXPECT_EQ(state, "42S02");
    EXPECT_NE(message.find("no_such_table"), std::string::npos) << message;
    EXPECT_EQ(client.single("select 2 as two"), "2");
}

// The driver keeps the database the server last announced; a statement that
// announces nothing at all is "no data" to an ODBC 3 application.
TEST(ClientStack, UseMovesTheConnectionToAnotherDatabaseAndSaysSo) {
    // currentCatalog reads the driver's current database into a 64-byte buffer. The loop goes to
    // tempdb and back to master, so a catalogue stuck at master cannot pass. Each use must return
    // SQL_SUCCESS_WITH_INFO carrying native 5701, and the catalogue must follow it.
    OdbcClient client;
    const auto currentCatalog = [&client] {
        char name[64] = {};
        SQLINTEGER length = 0;
        SQLGetConnectAttr(client.dbc(), SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length);
        return std::string(name);
    };
    EXPECT_EQ(currentCatalog(), "master");
    for (const char* database : {"tempdb", "master"}) {
        SQLFreeStmt(client.stmt(), SQL_CLOSE);
        EXPECT_EQ(client.exec(std::string("use ") + database), SQL_SUCCESS_WITH_INFO) << database;
        SQLINTEGER native = 0;
        const std::string message =
            OdbcClient::diagnostic(SQL_HANDLE_STMT, client.stmt(), nullptr, &native);
        EXPECT_EQ(native, 5701) << message;
        EXPECT_EQ(currentCatalog(), database);
    }
}

// The batch gives a result, a message and a result. SQLMoreResults is called until a result
// reports columns. The ASSERT stops the loop if the results run out first.
TEST(ClientStack, SeveralResultsInOneBatch) {
    OdbcClient client;
    ASSERT_TRUE(SQL_SUCCEEDED(client.exec("select 1 as a\nprint 'between'\nselect 'b' as b")));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(client.stmt())));
    EXPECT_EQ(client.text(1), "1");
    // On to the next result with columns; the print's message has none.
    SQLSMALLINT columns = 0;
    while (columns == 0) {
        ASSERT_TRUE(SQL_SUCCEEDED(SQLMoreResults(client.stmt())));
        SQLNumResultCols(client.stmt(), &columns);
    }
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(client.stmt())));
    EXPECT_EQ(client.text(1), "b");
}

// The ? is bound as a 32-bit input integer. An indicator of 0, rather than SQL_NULL_DATA, marks it
// as not null. The value must come back as the text 1234.
TEST(ClientStack, APreparedStatementRunsAsText) {
    OdbcClient client;
    std::string sql = "select ? as v";
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLPrepare(client.stmt(), reinterpret_cast<SQLCHAR*>(sql.data()), SQLINTEGER(sql.size()))));
    SQLINTEGER value = 1234;
    SQLLEN indicator = 0;
    SQLBindParameter(client.stmt(), 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0,
                     &indicator);
    const SQLRETURN rc = SQLExecute(client.stmt());
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << OdbcClient::diagnostic(SQL_HANDLE_STMT, client.stmt());
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(client.stmt())));
    EXPECT_EQ(client.text(1), "1234");
}

// Text past 255 bytes goes as a long character column, whose shorter values
// the client must not pad.
TEST(ClientStack, LongTextArrivesWhole) {
    // The 800-character value checks the literal path through single. The table then stores long,
    // short and empty values. The create and insert batch's return code is not checked, and the
    // handle is closed before the select.
    OdbcClient client;
    const std::string value(800, 'a');
    EXPECT_EQ(client.single("select '" + value + "' as t"), value);
    client.exec("create table tempdb..texts (n int, t varchar(1000))\n"
                "insert into tempdb..texts values (1, '" +
                value +
                "')\n"
                "insert into tempdb..texts values (2, 'short')\n"
                "insert into tempdb..texts values (3, '')");
    SQLFreeStmt(client.stmt(), SQL_CLOSE);
    ASSERT_TRUE(SQL_SUCCEEDED(client.exec("select t from tempdb..texts order by n")));
    std::vector<std::string> texts;
    while (SQL_SUCCEEDED(SQLFetch(client.stmt())))
        texts.push_back(client.text(1));
    SQLFreeStmt(client.stmt(), SQL_CLOSE);
    client.exec("drop table tempdb..texts");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. An empty string stored in a varchar column reads back as one space.
    EXPECT_EQ(texts, (std::vector<std::string>{value, "short", " "}));
}

// A query timeout while the server works without sending: the driver cancels,
// and the connection takes the next statement.
TEST(ClientStack, AQueryTimeoutCancelsAndTheConnectionGoesOn) {
    // A one-second timeout against a four-way cross join, whose row count is the table's rows to
    // the fourth power. HYT00 within 20 seconds shows the statement was cut short. The timeout
    // goes back to 0, meaning none, before the last check.
    OdbcClient client;
    SQLSetStmtAttr(client.stmt(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(1), 0);
    const auto started = std::chrono::steady_clock::now();
    const SQLRETURN rc =
        client.exec("select count(*) from master..monTableColumns a, master..monTableColumns b, "
                    "master..monTableColumns c, master..monTableColumns d");
    std::string state;
    OdbcClient::diagnostic(SQL_HANDLE_STMT, client.stmt(), &state);
    EXPECT_FALSE(SQL_SUCCEEDED(rc));
    EXPECT_EQ(state, "HYT00");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    SQLSetStmtAttr(client.stmt(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(0), 0);
    EXPECT_EQ(client.single("select 3 as three"), "3");
}

// A cancel in the middle of a long result, the rest of which never needs to arrive.
TEST(ClientStack, ACancelInTheMiddleOfAResult) {
    // Fetches 100 rows of a self cross join, then cancels. Closing the cursor must leave the
    // connection ready, which the next single proves.
    OdbcClient client;
    ASSERT_TRUE(SQL_SUCCEEDED(
        client.exec("select a.ColumnName, b.ColumnName from master..monTableColumns a, "
                    "master..monTableColumns b")));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(client.stmt())));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLCancel(client.stmt())));
    SQLFreeStmt(client.stmt(), SQL_CLOSE);
    EXPECT_EQ(client.single("select 4 as four"), "4");
}

// tsql reads the batch from standard input. "go" ends the batch and "exit" quits. "-o q" keeps its
// output quiet, and columns come back separated by tabs, so 6 * 7 shows as 42 beside wire.
TEST(ClientStack, TsqlRunsABatchFromItsInput) {
    const ClientRun run =
        runClient("tsql", {"-S", dbtest::wireServer, "-U", "sa", "-P", "", "-o", "q"},
                  "select 6 * 7 as answer, 'wire' as road\ngo\nexit\n");
    EXPECT_TRUE(run.out.contains("42\twire")) << run.out.toStdString();
}

// Three batches, each ended by go: a print, a select and a failing select. fisql writes to the -o
// file, which is read back. The exit code is not checked; only the message, the header, the spaced
// row and Msg 208 are.
TEST(ClientStack, FisqlWritesResultsAndMessages) {
    QTemporaryDir dir;
    QFile script(dir.filePath("script.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("print 'from the script'\ngo\nselect 'x' as letter, 7 as n\ngo\n"
                 "select * from no_such_table\ngo\n");
    script.close();
    const QString output = dir.filePath("out.txt");
    runClient("fisql", {"-S", dbtest::wireServer, "-U", "sa", "-P", "", "-i", script.fileName(),
                        "-o", output});
    QFile out(output);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    EXPECT_TRUE(text.contains("from the script")) << text.toStdString();
    EXPECT_TRUE(text.contains("letter")) << text.toStdString();
    EXPECT_TRUE(text.contains("x      7")) << text.toStdString();
    EXPECT_TRUE(text.contains("Msg 208")) << text.toStdString();
}

namespace {

// Every cell of the first result, row after row, as the program's backend shows them.
QStringList cellsOf(const QString& connectionString, const QString& sql) {
    // Flattens the first result row by row into one list. With four columns and four rows, cell 5
    // is the first cell of the second row.
    AdoConnection connection;
    connection.SetConnectionString(connectionString);
    AdoQuery query(connection);
    query.SetSQL({"/**/", sql});
    query.Open();
    QStringList cells;
    for (; !query.Eof(); query.Next())
        for (int c = 0; c < query.FieldCount(); ++c)
            cells.append(query.FieldText(c));
    return cells;
}

} // namespace

// numeric(p,s) keeps its digits over the wire, and the in-process backend on
// the same state shows the very same text.
TEST(ClientStack, NumericValuesReadBackExactlyOnBothRoads) {
    // Setup goes over ODBC, and SQL_NO_DATA counts as success because create and insert return no
    // rows. The handle is closed after each statement.
    OdbcClient setup;
    for (const char* sql :
         {"create table tempdb..prices (id int, price numeric(10,2) null, big numeric(38,0) null)",
          "insert tempdb..prices values (1, 99.99, 9223372036854775807)",
          "insert tempdb..prices values (2, -12.5, -9223372036854775807)",
          "insert tempdb..prices values (3, null, null)",
          "insert tempdb..prices values (4, 0, 100000000000000000000)"}) {
        const SQLRETURN rc = setup.exec(sql);
        ASSERT_TRUE(SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
            << sql << ": " << OdbcClient::diagnostic(SQL_HANDLE_STMT, setup.stmt());
        SQLFreeStmt(setup.stmt(), SQL_CLOSE);
    }
    // Each of the four rows gives four cells: price, big and the two constants. The expected
    // values show the rules: scale 2 pads -12.5 to -12.50 and 0 to 0.00, 3.14159 shows as 3.14,
    // and the NULL row reads as two empty strings.
    const QString select = "select price, big, convert(numeric(10,2), 3.14159) as pi, "
                           "convert(numeric(38,0), 100000000000000000000) as huge "
                           "from tempdb..prices order by id";
    const QString huge = "100000000000000000000";
    const QStringList expected = {"99.99",  "9223372036854775807",
                                  "3.14",   huge,
                                  "-12.50", "-9223372036854775807",
                                  "3.14",   huge,
                                  "",       "",
                                  "3.14",   huge,
                                  "0.00",   huge,
                                  "3.14",   huge};
    // The "sim:" provider opens the sandbox's wire.asesim directly. The table the ODBC setup
    // created must appear there too, and both roads must show the same sixteen cells.
    const QString inProcess =
        dbtest::aseoledbString("sa", "sim:" + dbtest::odbcSandboxDirectory() + "/wire.asesim", "");
    EXPECT_EQ(cellsOf(wireString(), select), expected) << "over the wire";
    EXPECT_EQ(cellsOf(inProcess, select), expected) << "in process";
}

TEST(ClientStack, NumericColumnsDescribeTheirPrecisionAndScale) {
    // SQLDescribeCol must report SQL_NUMERIC, the precision as column size and the scale as
    // decimal digits, decimal(38,0) included. scale starts at -1 so a call that leaves it unset
    // fails. The fetch then reads 3.14 and NULL.
    OdbcClient client;
    ASSERT_TRUE(SQL_SUCCEEDED(client.exec("select convert(numeric(10,2), 3.14159) as a, "
                                          "convert(decimal(38,0), null) as b")));
    const struct {
        SQLUSMALLINT column;
        SQLULEN precision;
        SQLSMALLINT scale;
    } expected[] = {{1, 10, 2}, {2, 38, 0}};
    for (const auto& e : expected) {
        SQLCHAR name[32];
        SQLSMALLINT nameLength = 0, type = 0, scale = -1, nullable = 0;
        SQLULEN size = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(client.stmt(), e.column, name, sizeof name,
                                                 &nameLength, &type, &size, &scale, &nullable)));
        EXPECT_EQ(type, SQL_NUMERIC) << e.column;
        EXPECT_EQ(size, e.precision) << e.column;
        EXPECT_EQ(scale, e.scale) << e.column;
    }
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(client.stmt())));
    EXPECT_EQ(client.text(1), "3.14");
    EXPECT_EQ(client.text(2), "NULL");
}

// Types the server has not, and a value too wide for its type, are the server's errors.
TEST(ClientStack, ANumericTheServerCannotHoldIsRefused) {
    // The first four cases use a precision or scale the server does not accept, and the last two
    // fit the type but not the value. Each case closes the cursor first. native stays 0 if no
    // diagnostic comes back.
    OdbcClient client;
    const struct {
        const char* sql;
        SQLINTEGER number;
    } cases[] = {
        {"select convert(numeric(39,0), 1)", 2750},
        {"select convert(numeric(0), 1)", 2750},
        {"select convert(numeric(3,5), 1)", 2751},
        {"create table tempdb..wide (v decimal(40,2))", 2750},
        {"select convert(numeric(5,2), 1234.5)", 247},
        {"select convert(numeric(3,0), 1000)", 247},
    };
    for (const auto& c : cases) {
        SQLFreeStmt(client.stmt(), SQL_CLOSE);
        EXPECT_FALSE(SQL_SUCCEEDED(client.exec(c.sql))) << c.sql;
        SQLINTEGER native = 0;
        OdbcClient::diagnostic(SQL_HANDLE_STMT, client.stmt(), nullptr, &native);
        EXPECT_EQ(native, c.number) << c.sql;
    }
}

// tsql must print each numeric at scale 2, so -0.5 shows as -0.50, separated by tabs.
TEST(ClientStack, TsqlShowsNumericsAtTheirScale) {
    const ClientRun run = runClient(
        "tsql", {"-S", dbtest::wireServer, "-U", "sa", "-P", "", "-o", "q"},
        "select convert(numeric(10,2), 3.14159) as a, convert(numeric(10,2), 99.99) as b, "
        "convert(numeric(10,2), -0.5) as c\ngo\nexit\n");
    EXPECT_TRUE(run.out.contains("3.14\t99.99\t-0.50")) << run.out.toStdString();
}
