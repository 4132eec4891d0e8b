/*
 * Builds the login tests' private ODBC set-up: a loopback socket that accepts connections and is
 * never read, three configuration files in a temporary directory naming the two recording
 * listeners and that socket, and environment variables pointing unixODBC and FreeTDS at those
 * files. loginSandbox builds it on first use, and silenceEnds closes the silent socket, at most
 * once.
 */
#include "tests/platform/db/LoginSandbox.h"

#include "tests/support/FileBytes.h"
#include "tests/support/Loopback.h"

#include <unistd.h>

#include <cstdlib>

namespace dbtest {

LoginSandbox::LoginSandbox() {
    // Completes the handshake of every connection (the kernel does) and never reads a byte.
    const LoopbackSocket listening = loopbackSocket(true);
    // Kept open so the kernel keeps accepting connections for the silent server until silenceEnds.
    silent = listening.socket;
    const int silentPort = listening.port;
    const QString path = directory.path();
    writeFileBytes(path + "/odbcinst.ini",
                   "[FreeTDS]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so\n");
    writeFileBytes(path + "/odbc.ini", QByteArray("[") + kListeningDataSource +
                                           "]\nDriver=FreeTDS\nServername=" + kListeningServer +
                                           "\n");
    writeFileBytes(path + "/freetds.conf",
                   freetdsServerEntry(kListeningServer, server.port()) +
                       freetdsServerEntry("login_elsewhere", elsewhere.port()) +
                       freetdsServerEntry(kSilentServer, silentPort));
    // The variables are set after the files are written, so the driver manager finds them
    // complete.
    setenv("ODBCSYSINI", path.toUtf8().constData(), 1);
    setenv("ODBCINI", (path + "/odbc.ini").toUtf8().constData(), 1);
    setenv("FREETDSCONF", (path + "/freetds.conf").toUtf8().constData(), 1);
    // Unset so the ASE driver name falls back to FreeTDS, the one driver odbcinst.ini names.
    unsetenv("FARROWDALE_ASE_DRIVER");
}

LoginSandbox::~LoginSandbox() {
    silenceEnds();
}

void LoginSandbox::silenceEnds() {
    if (silent >= 0)
        ::close(silent);
    // -1 marks the socket closed, so a second call, or the destructor after an explicit call,
    // closes nothing.
    silent = -1;
}

LoginSandbox& loginSandbox() {
    // A function-local static: built on the first call, shared by every later test, destroyed at
    // program exit.
    static LoginSandbox instance;
    return instance;
}

} // namespace dbtest
