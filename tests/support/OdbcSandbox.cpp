#include "tests/support/OdbcSandbox.h"

#include "simulator/tds/TdsListener.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Loopback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace dbtest {

namespace {

constexpr const char* driverDirectory = "/usr/lib/x86_64-linux-gnu/odbc/";

// A loopback port nobody listens on: bound once to learn a free number, then released.
int refusingPort() {
    const LoopbackSocket bound = loopbackSocket(false);
    ::close(bound.socket);
    return bound.port;
}

// A loopback port whose listener completes the handshake and never says a word:
// the socket stays open, unaccepted, for the whole test program.
int silentPort() {
    return loopbackSocket(true).port;
}

QString setUp() {
    static QTemporaryDir directory;
    const QString path = directory.path();
    writeFileBytes(path + "/odbcinst.ini", QByteArray("[SQLite3]\nDriver=") + driverDirectory +
                                               "libsqlite3odbc.so\n\n[FreeTDS]\nDriver=" +
                                               driverDirectory + "libtdsodbc.so\n");
    writeFileBytes(path + "/odbc.ini", QByteArray("[") + sqliteDataSource +
                                           "]\nDriver=SQLite3\nDatabase=" + path.toUtf8() +
                                           "/master\n");
    writeFileBytes(path + "/freetds.conf", freetdsServerEntry(refusingServer, refusingPort()) +
                                               freetdsServerEntry(silentServer, silentPort()));
    // The drivers load unixODBC's ini reader and unload it after each connect; the cache of
    // parsed values it keeps for the life of the process then points nowhere, and a leak check
    // reports it against no library at all. Held loaded for the whole test program, the reader
    // keeps its cache, as it does in a program that links it.
    dlopen("libodbcinst.so.2", RTLD_NOW);
    setenv("ODBCSYSINI", path.toUtf8().constData(), 1);
    setenv("ODBCINI", (path + "/odbc.ini").toUtf8().constData(), 1);
    setenv("FREETDSCONF", (path + "/freetds.conf").toUtf8().constData(), 1);
    unsetenv("FARROWDALE_ASE_DRIVER");
    QDir::setCurrent(path);
    return path;
}

QString connectionString(const char* provider, const QString& user, const QString& server,
                         const QString& password) {
    return QStringLiteral("Provider=%1;Persist Security Info=False;User ID=").arg(provider) + user +
           ";Data Source=" + server + ";Initial Catalog=master;Password=" + password;
}

} // namespace

QString odbcSandboxDirectory() {
    static const QString path = setUp();
    return path;
}

int wireServerPort() {
    static const int port = [] {
        tds::ListenerSettings settings;
        settings.dataSource = "sim:" + (odbcSandboxDirectory() + "/wire.asesim").toStdString();
        static tds::TdsListener listener(settings);
        addFreeTdsServer(wireServer, listener.port());
        return listener.port();
    }();
    return port;
}

void addFreeTdsServer(const QString& name, int port) {
    QFile file(odbcSandboxDirectory() + "/freetds.conf");
    const QByteArray entry =
        freetdsServerEntry(name.toUtf8().constData(), port) + "\tclient charset = UTF-8\n";
    if (!file.open(QIODevice::Append) || file.write(entry) != entry.size())
        throw std::runtime_error("cannot add a server to the sandbox's freetds.conf");
}

QString msdasqlString(const QString& user, const QString& server, const QString& password) {
    return connectionString("MSDASQL.1", user, server, password);
}

QString aseoledbString(const QString& user, const QString& server, const QString& password) {
    return connectionString("ASEOLEDB.1", user, server, password);
}

} // namespace dbtest
