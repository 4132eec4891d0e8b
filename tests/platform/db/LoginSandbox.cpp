#include "tests/platform/db/LoginSandbox.h"

#include "tests/support/FileBytes.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace dbtest {

namespace {

QByteArray serverEntry(const char* name, int port) {
    return QByteArray("[") + name + "]\n\thost = 127.0.0.1\n\tport = " + QByteArray::number(port) +
           "\n\ttds version = 5.0\n";
}

// Completes the handshake of every connection (the kernel does) and never reads a byte.
int silentListener(int& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket, 8) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on a loopback port");
    port = ntohs(address.sin_port);
    return socket;
}

} // namespace

LoginSandbox::LoginSandbox() {
    int silentPort = 0;
    silent = silentListener(silentPort);
    const QString path = directory.path();
    writeFileBytes(path + "/odbcinst.ini",
                   "[FreeTDS]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so\n");
    writeFileBytes(path + "/odbc.ini", QByteArray("[") + kListeningDataSource +
                                           "]\nDriver=FreeTDS\nServername=" + kListeningServer +
                                           "\n");
    writeFileBytes(path + "/freetds.conf", serverEntry(kListeningServer, server.port()) +
                                               serverEntry("login_elsewhere", elsewhere.port()) +
                                               serverEntry(kSilentServer, silentPort));
    setenv("ODBCSYSINI", path.toUtf8().constData(), 1);
    setenv("ODBCINI", (path + "/odbc.ini").toUtf8().constData(), 1);
    setenv("FREETDSCONF", (path + "/freetds.conf").toUtf8().constData(), 1);
    unsetenv("FARROWDALE_ASE_DRIVER");
}

LoginSandbox::~LoginSandbox() {
    silenceEnds();
}

void LoginSandbox::silenceEnds() {
    if (silent >= 0)
        ::close(silent);
    silent = -1;
}

LoginSandbox& loginSandbox() {
    static LoginSandbox instance;
    return instance;
}

} // namespace dbtest
