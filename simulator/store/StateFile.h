#pragma once

// Where a simulated server keeps its state, and opening that SQLite file so
// that several processes can share it (write-ahead log, bounded busy wait).

#include "simulator/base/SimValues.h"
#include "simulator/store/Sqlite.h"

#include <memory>
#include <string>

namespace sim {

struct StateLocation {
    std::string path;       // SQLite file name, ":memory:" for a private server
    std::string serverName; // what @@servername answers
};

// "sim:NAME" -> <temporary directory>/NAME.asesim, "sim:/path" -> that file,
// "sim::memory:" -> private. Throws SimError for anything else.
StateLocation locateState(const std::string& dataSource);

// Opens the file for reading and writing, creating it (mode 0600: it holds the
// logins and their passwords) when absent. SQLite's own temporary files go to the
// temporary directory too, never to a shared /var/tmp. Throws
// SimError when it is locked, read-only or not a database.
std::unique_ptr<SqliteDatabase> openStateFile(const std::string& path);

// A moment read from the state file, in milliseconds since 1970. One outside the years 1970
// to 9999 cannot come from the simulation and would overflow its arithmetic: the file is
// refused as corrupt (4003).
std::int64_t storedMoment(const SqliteDatabase& db, std::int64_t milliseconds);

// Turns a failure of SQLite on the state file into the server's error.
SimError stateFileError(const SqliteError& failure, const std::string& path);

} // namespace sim
