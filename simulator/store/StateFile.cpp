#include "simulator/store/StateFile.h"

#include "simulator/base/EngineErrors.h"
#include "simulator/base/TemporaryDirectory.h"

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace sim {

namespace {

constexpr std::string_view kPrefix = "sim:";
constexpr std::string_view kMemory = "sim::memory:";
constexpr int kBusyTimeoutMs = 3000;

std::string fileStem(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// SQLite would create the file with mode 0644; its write-ahead log and shared-memory files
// take the mode of the file, so creating it 0600 here keeps all three private.
void createPrivately(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
}

// SQLite puts the files of large sorts and temporary tables in /var/tmp unless told otherwise,
// where other users can see them. The setting is process-wide and may change only while no
// connection works on another thread: it is written when the directory differs (the first
// open, or a test that moves $TEMP), under a lock, and only read afterwards.
void keepSqliteTemporaryFilesPrivate() {
    static std::mutex setting;
    const std::lock_guard lock(setting);
    const std::string dir = temporaryDirectory().path;
    if (sqlite3_temp_directory && dir == sqlite3_temp_directory)
        return;
    sqlite3_free(sqlite3_temp_directory);
    sqlite3_temp_directory = sqlite3_mprintf("%s", dir.c_str());
}

} // namespace

StateLocation locateState(const std::string& dataSource) {
    if (dataSource == kMemory)
        return {":memory:", "SIMSERVER"};
    if (dataSource.rfind(kPrefix, 0) != 0)
        throw errors::badDataSource(dataSource);
    const std::string rest = dataSource.substr(kPrefix.size());
    if (!rest.empty() && rest.front() == '/')
        return {rest, fileStem(rest)};
    if (!isPlainName(rest))
        throw errors::badDataSource(dataSource);
    return {temporaryDirectory().path + "/" + rest + ".asesim", rest};
}

std::int64_t storedMoment(const SqliteDatabase& db, std::int64_t milliseconds) {
    constexpr std::int64_t kEndOfYear9999 = 253402300799999;
    if (milliseconds < 0 || milliseconds > kEndOfYear9999)
        throw errors::stateFileUnusable(sqlite3_db_filename(db.handle(), "main"),
                                        "it holds a time out of range (" +
                                            std::to_string(milliseconds) + " ms)");
    return milliseconds;
}

SimError stateFileError(const SqliteError& failure, const std::string& path) {
    switch (failure.code() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return errors::stateFileLocked(path);
    case SQLITE_READONLY:
        return errors::stateFileReadOnly(path);
    default:
        return errors::stateFileUnusable(path, failure.what());
    }
}

std::unique_ptr<SqliteDatabase> openStateFile(const std::string& path) {
    keepSqliteTemporaryFilesPrivate();
    if (path != ":memory:")
        createPrivately(path);
    try {
        auto db = std::make_unique<SqliteDatabase>(path, true);
        if (db->readOnly())
            throw errors::stateFileReadOnly(path);
        sqlite3_busy_timeout(db->handle(), kBusyTimeoutMs);
        // Reading the schema proves the file is a database before anything is written.
        db->exec("PRAGMA schema_version");
        if (path != ":memory:")
            db->exec("PRAGMA journal_mode=WAL");
        db->exec("PRAGMA synchronous=NORMAL");
        return db;
    } catch (const SqliteError& failure) {
        throw stateFileError(failure, path);
    }
}

} // namespace sim
