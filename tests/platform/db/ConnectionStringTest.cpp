/*
 * Tests how ADO connection strings are read into settings and how typed values are written back.
 * adoValue braces a value so that parseConnectionString returns it unchanged in its own key,
 * whatever separators or key names it holds. odbcValue braces values for the FreeTDS driver and
 * refuses the shapes the driver would cut short. odbcDataSourceLogin and odbcAseServerString turn
 * parsed settings into a data-source login or a driver string, and aseDriverName reads the driver
 * from the environment.
 */
#include "platform/db/ConnectionString.h"
#include "platform/db/OdbcConnectionString.h"

#include "tests/support/DbErrorText.h"
#include "tests/support/OdbcSandbox.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// A label for messages, the text to parse, and the expected settings, listed as provider, persist
// security info, user, data source, catalogue and password, the order the loop compares them in.
struct ParseCase {
    const char* what;
    QString text;
    ConnectionSettings expected;
};

} // namespace

TEST(ConnectionString, ReadsTheStringsTheProgramBuilds) {
    // Strings built by the program carry Persist Security Info=False and Initial Catalog=master; a
    // hand-written string gets empty text for every key it lacks.
    const ParseCase cases[] = {
        {"ODBC bridge",
         dbtest::msdasqlString("sa", "MYDSN", "secret"),
         {"MSDASQL.1", "False", "sa", "MYDSN", "master", "secret"}},
        {"form's initial string",
         initialConnectionString(),
         {"ASEOLEDB.1", "False", "sa", "ASEOLEDB32", "master", ""}},
        {"blanks in values are kept",
         dbtest::aseoledbString(" sa", "ASE1 ", " pw "),
         {"ASEOLEDB.1", "False", " sa", "ASE1 ", "master", " pw "}},
        {"password with keys and separators stays whole",
         dbtest::msdasqlString("sa", "MYDSN", "a;Data Source=evil;{x}=y;"),
         {"MSDASQL.1", "False", "sa", "MYDSN", "master", "a;Data Source=evil;{x}=y;"}},
        {"user with separators of no known key stays whole",
         dbtest::msdasqlString("u;x=y{}", "MYDSN", ""),
         {"MSDASQL.1", "False", "u;x=y{}", "MYDSN", "master", ""}},
        {"keys in any case and with blanks",
         " provider =MSDASQL;DATA SOURCE=d; user id=u;password=p",
         {"MSDASQL", "", "u", "d", "", "p"}},
        {"empty string", "", {}},
    };
    // Compared field by field, so a failure names the field that differs.
    for (const ParseCase& c : cases) {
        const ConnectionSettings got = parseConnectionString(c.text);
        EXPECT_EQ(got.provider, c.expected.provider) << c.what;
        EXPECT_EQ(got.persistSecurityInfo, c.expected.persistSecurityInfo) << c.what;
        EXPECT_EQ(got.userId, c.expected.userId) << c.what;
        EXPECT_EQ(got.dataSource, c.expected.dataSource) << c.what;
        EXPECT_EQ(got.initialCatalog, c.expected.initialCatalog) << c.what;
        EXPECT_EQ(got.password, c.expected.password) << c.what;
    }
}

// Typed values written with adoValue() come back unchanged, whatever separators
// or key names they hold, so no value can move another or add a key.
TEST(ConnectionString, TypedValuesComeBackWholeAndInTheirOwnPlace) {
    const struct {
        QString user, server, password;
    } cases[] = {
        {"sa", "ASE1 ", ""},
        {"u;Data Source=evil", "ASE1", "p"},
        {"sa", "x;Password=stolen", "pw"},
        {"sa", "ASE1", "p;Data Source=evil;{x}=y;"},
        {"{sa}", "}}", "{"},
        {"a=b", "=", "}x{"},
        {"", "", ";"},
    };
    for (const auto& c : cases) {
        // Built as the program builds its strings, with each typed value passed through adoValue.
        const QString text =
            "Provider=MSDASQL.1;Persist Security Info=False;User ID=" + adoValue(c.user) +
            ";Data Source=" + adoValue(c.server) +
            ";Initial Catalog=master;Password=" + adoValue(c.password);
        const ConnectionSettings got = parseConnectionString(text);
        EXPECT_EQ(got.userId, c.user) << text.toStdString();
        EXPECT_EQ(got.dataSource, c.server) << text.toStdString();
        EXPECT_EQ(got.password, c.password) << text.toStdString();
        EXPECT_EQ(got.initialCatalog, "master") << text.toStdString();
    }
    EXPECT_EQ(adoValue("ASE1 "), "ASE1 ") << "values without separators go in as typed";
    // A value with a separator goes into braces with each "}" doubled: "a}b;" becomes "{a}}b;}".
    EXPECT_EQ(adoValue("a}b;"), "{a}}b;}");
}

// The FreeTDS driver ends a braced value at the first "};" and reads "}}" as two
// characters: values go into braces as they stand, and the two shapes it would cut
// short are refused with a message that names the value.
TEST(OdbcConnectionString, BracesTheValuesThatCouldChangeTheStringAndRefusesWhatTheDriverCuts) {
    // Values with ";", "=", "{", "}" or a leading or trailing blank go into braces without
    // doubling: "}}x" becomes "{}}x}". Plain and empty values pass as typed.
    const struct {
        QString in, out;
    } cases[] = {
        {"plain", "plain"},   {"in side", "in side"}, {"", ""},         {"a;b", "{a;b}"},
        {"a=b", "{a=b}"},     {"{x", "{{x}"},         {"a}b", "{a}b}"}, {"}}x", "{}}x}"},
        {" lead", "{ lead}"}, {"trail ", "{trail }"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(odbcValue(c.in, "password"), c.out) << c.in.toStdString();
    // Any value holding "};" or ending with "}" is refused, and the message names the kind of
    // value passed in, here "password".
    for (const QString refused : {"}};Port=47212", "a};b", "x}", "}"}) {
        const QString error = dbtest::errorOf([&] { odbcValue(refused, "password"); });
        EXPECT_TRUE(error.contains("password that holds \"};\" or ends with \"}\""))
            << refused.toStdString() << ": " << error.toStdString();
    }
}

TEST(OdbcConnectionString, MapsEachProvider) {
    // The password holding ";DSN=x" stays one value in the login and in the driver string.
    const ConnectionSettings settings =
        parseConnectionString(dbtest::aseoledbString("sa", "ASE1", "p;DSN=x"));
    const OdbcDataSourceLogin login = odbcDataSourceLogin(settings);
    EXPECT_EQ(QStringList({login.dataSource, login.user, login.password, login.catalog}),
              QStringList({"ASE1", "sa", "p;DSN=x", "master"}));
    // The driver string braces the password, names the driver it is given, and adds
    // ClientCharset=UTF-8.
    EXPECT_EQ(odbcAseServerString(settings, "FreeTDS"),
              "DRIVER={FreeTDS};SERVERNAME=ASE1;UID=sa;PWD={p;DSN=x};DATABASE=master;"
              "ClientCharset=UTF-8");
    EXPECT_EQ(odbcAseServerString(settings, "Adaptive Server Enterprise"),
              "DRIVER={Adaptive Server Enterprise};SERVERNAME=ASE1;UID=sa;PWD={p;DSN=x};"
              "DATABASE=master;ClientCharset=UTF-8");
    EXPECT_EQ(
        odbcDataSourceLogin(parseConnectionString("Provider=MSDASQL.1;Data Source=D")).catalog,
        "master")
        << "the catalogue defaults to master";
    // A login name ending with "}" is refused while the driver string is built, and the message
    // says "login name".
    const QString refused = dbtest::errorOf([] {
        odbcAseServerString(parseConnectionString(dbtest::aseoledbString("u}", "ASE1", "")),
                            "FreeTDS");
    });
    EXPECT_TRUE(refused.contains("login name")) << refused.toStdString();
}

TEST(OdbcConnectionString, AseDriverNameComesFromTheEnvironment) {
    // Unset, the driver is FreeTDS; set, it is the variable's value. Unset again at the end so
    // later tests get the default.
    unsetenv("FARROWDALE_ASE_DRIVER");
    EXPECT_EQ(aseDriverName(), "FreeTDS");
    setenv("FARROWDALE_ASE_DRIVER", "Adaptive Server Enterprise", 1);
    EXPECT_EQ(aseDriverName(), "Adaptive Server Enterprise");
    unsetenv("FARROWDALE_ASE_DRIVER");
}
