#pragma once

// The ODBC set-up of the login tests, made once per test program because the
// driver manager reads it from the process's environment: FreeTDS in a private
// odbcinst.ini, a data source in odbc.ini and three servers in freetds.conf,
// all on loopback:
//   - the server the user names, which records each login it is sent;
//   - a second recorder elsewhere, where no login may ever arrive;
//   - a server that takes connections and never answers, until told to let go.

#include "tests/platform/db/TdsLoginListener.h"

#include <QTemporaryDir>

namespace dbtest {

inline constexpr const char* kListeningServer = "login_listener";
inline constexpr const char* kListeningDataSource = "login_listener_dsn";
inline constexpr const char* kSilentServer = "login_silent";

struct LoginSandbox {
    LoginSandbox();
    ~LoginSandbox();
    LoginSandbox(const LoginSandbox&) = delete;
    LoginSandbox& operator=(const LoginSandbox&) = delete;

    // Closes the silent server: the connections it held are reset.
    void silenceEnds();

    TdsLoginListener server;
    TdsLoginListener elsewhere;
    int silent = -1;
    QTemporaryDir directory;
};

LoginSandbox& loginSandbox();

} // namespace dbtest
