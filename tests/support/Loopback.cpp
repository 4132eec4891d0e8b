/*
 * Hands out loopback ports for tests and formats freetds.conf entries that name them.
 */
#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace dbtest {

LoopbackSocket loopbackSocket(bool listening) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left at zero so bind picks a free one; getsockname then reads the chosen port
    // back into address.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Any failing step throws; listen runs only when listening is asked for, with a backlog of 8.
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        (listening && ::listen(socket, 8) != 0) ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a loopback port");
    return {socket, ntohs(address.sin_port)};
}

QByteArray freetdsServerEntry(const char* name, int port) {
    return QByteArray("[") + name + "]\n\thost = 127.0.0.1\n\tport = " + QByteArray::number(port) +
           "\n\ttds version = 5.0\n";
}

} // namespace dbtest
