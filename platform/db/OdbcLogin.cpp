#include "platform/db/OdbcLogin.h"

#include "platform/db/DbError.h"

#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace db {

namespace {

// The driver manager's connect call on a connection handle.
using Connect = std::function<SQLRETURN(SQLHDBC connection)>;

OdbcHandle& withOdbc3(OdbcHandle& environment) {
    environment.check(SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    return environment;
}

// Shared by the caller and the login thread; whichever lets go last frees the session.
struct LoginAttempt {
    std::shared_ptr<OdbcSession> session = std::make_shared<OdbcSession>();
    std::mutex mutex;
    std::condition_variable changed;
    bool returned = false; // the driver is done with the handle: no cancel any more
    bool done = false;     // the outcome below is known
    QString error;         // the driver's text when the login failed
};

void logIn(const std::shared_ptr<LoginAttempt>& attempt, const Connect& connect) {
    OdbcHandle& connection = attempt->session->connection;
    const SQLRETURN rc = connect(connection.get());
    {
        // A cancel under way finishes first: it touches the diagnostics read below.
        const std::lock_guard lock(attempt->mutex);
        attempt->returned = true;
        attempt->changed.notify_all();
    }
    const bool failed = rc == SQL_ERROR || rc == SQL_INVALID_HANDLE;
    const QString error = failed ? connection.diagnostics() : QString();
    const std::lock_guard lock(attempt->mutex);
    attempt->session->connected = !failed;
    attempt->error = error;
    attempt->done = true;
    attempt->changed.notify_all();
}

std::shared_ptr<OdbcSession> logInWithin(const Connect& connect, std::chrono::seconds timeout) {
    auto attempt = std::make_shared<LoginAttempt>();
    SQLHANDLE connection = attempt->session->connection.get();
    // Detached: the program's exit never waits for a login the server holds on to.
    std::thread(logIn, attempt, connect).detach();

    std::unique_lock lock(attempt->mutex);
    if (!attempt->changed.wait_for(lock, timeout, [&] { return attempt->returned; })) {
        // The driver manager lets a cancel past the handle's lock. A driver that cannot cancel
        // a connection refuses, and the attempt ends when the server lets go of it.
        SQLCancelHandle(SQL_HANDLE_DBC, connection);
        throw DbError(loginOverrunText(timeout));
    }
    attempt->changed.wait(lock, [&] { return attempt->done; });
    if (!attempt->session->connected)
        throw DbError(attempt->error);
    return attempt->session;
}

// The driver manager takes lengths as SQLSMALLINT.
QByteArray loginText(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > std::numeric_limits<SQLSMALLINT>::max())
        throw DbError(QStringLiteral("The connection string is too long."));
    return bytes;
}

SQLCHAR* characters(QByteArray& bytes) {
    return reinterpret_cast<SQLCHAR*>(bytes.data());
}

} // namespace

OdbcSession::OdbcSession()
    : environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE),
      connection(SQL_HANDLE_DBC, withOdbc3(environment).get()) {}

OdbcSession::~OdbcSession() {
    if (connected)
        SQLDisconnect(connection.get());
}

QString loginOverrunText(std::chrono::seconds timeout) {
    return QStringLiteral("Login timeout expired: the server did not complete the login within "
                          "%1 seconds.")
        .arg(timeout.count());
}

std::shared_ptr<OdbcSession> logInWithString(const QString& connectionString,
                                             std::chrono::seconds timeout) {
    QByteArray text = loginText(connectionString);
    return logInWithin(
        [text](SQLHDBC connection) mutable {
            SQLSMALLINT completedLength = 0;
            return SQLDriverConnect(connection, nullptr, characters(text), SQLSMALLINT(text.size()),
                                    nullptr, 0, &completedLength, SQL_DRIVER_NOPROMPT);
        },
        timeout);
}

std::shared_ptr<OdbcSession> logInToDataSource(const OdbcDataSourceLogin& login,
                                               std::chrono::seconds timeout) {
    QByteArray dataSource = loginText(login.dataSource), user = loginText(login.user),
               password = loginText(login.password), catalog = loginText(login.catalog);
    return logInWithin(
        [=](SQLHDBC connection) mutable {
            // Set before connecting, the catalogue is the one the login opens. A driver that
            // cannot choose one stays in the data source's own database, as it did when the
            // catalogue was a keyword it ignored.
            SQLSetConnectAttr(connection, SQL_ATTR_CURRENT_CATALOG, characters(catalog),
                              SQLINTEGER(catalog.size()));
            return SQLConnect(connection, characters(dataSource), SQLSMALLINT(dataSource.size()),
                              characters(user), SQLSMALLINT(user.size()), characters(password),
                              SQLSMALLINT(password.size()));
        },
        timeout);
}

} // namespace db
