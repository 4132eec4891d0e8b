#pragma once

#include <QByteArray>

// Loopback ports for tests that point a real client at a server of their own.
namespace dbtest {

struct LoopbackSocket {
    int socket;
    int port;
};

// A socket bound to a free loopback port, listening when asked. Throws when none can be had.
LoopbackSocket loopbackSocket(bool listening);

// The freetds.conf entry that names a TDS 5.0 server on a loopback port.
QByteArray freetdsServerEntry(const char* name, int port);

} // namespace dbtest
