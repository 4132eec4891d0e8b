#pragma once

// Logging in through the driver manager with a bound on the wait. The login
// runs on a thread of its own and is waited for up to the login timeout; then
// the connect fails instead of hanging the window. The timeout is not handed to
// the driver: FreeTDS 1.3 speaking TDS 5.0, when its own login timer runs out
// against a server that accepted the connection and never answers, retries its
// cancel without end and stops reading the socket, so its thread would never
// end. Left alone, it reads until the server or the network lets go. The
// abandoned attempt is asked to cancel, which a driver that can cancel a
// connection honours; otherwise it ends when the server lets go, frees its
// handles then, and never holds up the program's exit.

#include "platform/db/OdbcConnectionString.h"
#include "platform/db/OdbcHandle.h"

#include <chrono>
#include <memory>

namespace db {

// An environment and a connection on it, disconnected when destroyed.
struct OdbcSession {
    OdbcSession();
    ~OdbcSession();
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;

    OdbcHandle environment;
    OdbcHandle connection;
    bool connected = false;
};

// Both connect without a prompt and throw DbError with the driver's text, or with a
// timeout text when the driver has not returned within `timeout`.
// A connection string naming the driver, for SQLDriverConnect.
std::shared_ptr<OdbcSession> logInWithString(const QString& connectionString,
                                             std::chrono::seconds timeout);
// A data source with the login as separate arguments of SQLConnect: no text for the
// driver to parse, so any user or password arrives as typed.
std::shared_ptr<OdbcSession> logInToDataSource(const OdbcDataSourceLogin& login,
                                               std::chrono::seconds timeout);

QString loginOverrunText(std::chrono::seconds timeout);

} // namespace db
