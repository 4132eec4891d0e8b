// What a server really receives when the user types a login name or password
// full of the connection string's own characters: the real FreeTDS driver,
// through a private odbcinst.ini, odbc.ini and freetds.conf, logs in to a
// loopback listener that reads the TDS 5.0 login record.

#include "app/ServerConnectionText.h"
#include "platform/db/Ado.h"

#include "tests/platform/db/LoginSandbox.h"
#include "tests/support/DbErrorText.h"

#include <gtest/gtest.h>

using dbtest::LoginSandbox;
using dbtest::TdsLoginListener;

namespace {

// The connect action's road: the typed texts into the ADO string, that string to the
// driver; the listener hangs up after the login record, so the open fails.
QString connect(bool odbc, const QString& user, const QString& password) {
    db::AdoConnection connection;
    connection.SetConnectionString(app::connectionString(
        odbc, user,
        odbc ? QString(dbtest::kListeningDataSource) : QString(dbtest::kListeningServer),
        password));
    db::AdoQuery query(connection);
    query.SetSQL({"/**/", "select @@spid SPID"});
    return dbtest::errorOf([&] { query.Open(); });
}

struct Typed {
    QString user;
    QString password;
};

std::vector<Typed> typedLogins() {
    const QString redirect =
        QStringLiteral("x}};Port=%1")
            .arg(dbtest::loginSandbox().elsewhere.port()); // the old doubling's hole
    return {
        {"sa", ";"},      {"sa", "{"},         {"sa", "}"},         {"sa", redirect},
        {"sa", "="},      {"sa", "  blank  "}, {"sa", "a}b{c"},     {"u;UID=x", "p;PWD=y"},
        {"{sa}", "{pw}"}, {" sa ", "a=b;c"},   {"sa", "x};Port=1"}, {"o}", "pw"},
    };
}

bool driverCutsShort(const QString& value) {
    return value.contains("};") || value.endsWith('}');
}

// Through a data source the driver is handed the login as separate arguments: every value
// arrives exactly as typed.
TEST(LoginOnTheWire, ADataSourceLoginArrivesExactlyAsTyped) {
    LoginSandbox& box = dbtest::loginSandbox();
    for (const Typed& typed : typedLogins()) {
        SCOPED_TRACE(typed.user.toStdString() + " / " + typed.password.toStdString());
        const std::size_t before = box.server.logins().size();
        EXPECT_FALSE(connect(true, typed.user, typed.password).isEmpty());
        const std::vector<TdsLoginListener::Login> logins = box.server.logins();
        ASSERT_EQ(logins.size(), before + 1);
        EXPECT_EQ(logins.back().user, typed.user.toStdString());
        EXPECT_EQ(logins.back().password, typed.password.toStdString());
    }
    EXPECT_TRUE(box.elsewhere.logins().empty());
}

// Without a data source the values travel in the driver's connection string: what it can
// read back arrives exactly, and what it would cut short is refused before anything is sent.
TEST(LoginOnTheWire, AServerNameLoginArrivesExactlyOrIsRefusedBeforeSending) {
    LoginSandbox& box = dbtest::loginSandbox();
    for (const Typed& typed : typedLogins()) {
        SCOPED_TRACE(typed.user.toStdString() + " / " + typed.password.toStdString());
        const std::size_t before = box.server.logins().size();
        const QString error = connect(false, typed.user, typed.password);
        const std::vector<TdsLoginListener::Login> logins = box.server.logins();
        if (driverCutsShort(typed.user) || driverCutsShort(typed.password)) {
            EXPECT_EQ(logins.size(), before);
            const QString what = driverCutsShort(typed.user) ? "login name" : "password";
            EXPECT_TRUE(error.contains("cannot take a " + what +
                                       " that holds \"};\" or ends with "
                                       "\"}\""))
                << error.toStdString();
            continue;
        }
        ASSERT_EQ(logins.size(), before + 1) << error.toStdString();
        EXPECT_EQ(logins.back().user, typed.user.toStdString());
        EXPECT_EQ(logins.back().password, typed.password.toStdString());
    }
    EXPECT_TRUE(box.elsewhere.logins().empty());
}

} // namespace
