#pragma once

// A private ODBC set-up for the whole test program: the SQLite ODBC driver and
// FreeTDS registered in a temporary odbcinst.ini, a data source over a SQLite
// file, and a freetds.conf with a server that refuses connections, one that
// accepts them and never answers, and, when asked for, the simulated server. The process
// works in that directory, because the data-source mapping names the database
// "master" and the SQLite driver opens that name as a file.

#include <QString>

namespace dbtest {

inline constexpr const char* sqliteDataSource = "farrowdale_sqlite";
inline constexpr const char* refusingServer = "refusing_ase";
inline constexpr const char* silentServer = "silent_ase";
inline constexpr const char* wireServer = "farrowdale_wire";

// Where the sandbox lives; set up on first use, before any ODBC call.
QString odbcSandboxDirectory();

// The simulated server on a loopback TDS port for the whole test program, over
// a state file in the sandbox, entered in its freetds.conf as wireServer;
// started on first use. Returns the port.
int wireServerPort();

// Adds a FreeTDS server entry for a TDS 5.0 server on a loopback port, with
// UTF-8 as the client's character set.
void addFreeTdsServer(const QString& name, int port);

QString msdasqlString(const QString& user, const QString& server, const QString& password);
QString aseoledbString(const QString& user, const QString& server, const QString& password);

} // namespace dbtest
