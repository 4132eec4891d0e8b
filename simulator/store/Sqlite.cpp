/*
 * Thin owning wrappers over the SQLite C API. SqliteDatabase holds the connection and turns
 * failing result codes into SqliteError carrying the connection's message. SqliteStatement holds
 * one prepared statement and reports errors through its database's fail, so the database must
 * outlive its statements. SqliteTransaction begins an immediate transaction and rolls it back on
 * destruction unless commit succeeded.
 */
#include "simulator/store/Sqlite.h"

namespace sim {

SqliteDatabase::SqliteDatabase(const std::string& path, bool create) {
    // NOMUTEX leaves the connection unserialized by SQLite, so only one thread may use it at a
    // time. The file is created only when create is set.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle holding the message; it is closed here because a
        // throwing constructor never runs the destructor.
        const std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc, text);
    }
    // With extended codes off, SqliteError carries primary result codes only.
    sqlite3_extended_result_codes(db_, 0);
}

SqliteDatabase::~SqliteDatabase() {
    // close_v2 defers the real close until every statement is finalized.
    sqlite3_close_v2(db_);
}

void SqliteDatabase::fail(int code) const {
    throw SqliteError(code, sqlite3_errmsg(db_));
}

void SqliteDatabase::exec(const std::string& sql) {
    char* error = nullptr;
    // exec runs every statement in the text; SQLite's message buffer is freed before throwing.
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string text = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(rc, text);
    }
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // The size is passed, so the view need not be null-terminated. Only the first statement is
    // prepared, because the tail is ignored.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    return SqliteStatement(*this, stmt);
}

std::int64_t SqliteDatabase::changes() const {
    return sqlite3_changes64(db_);
}

bool SqliteDatabase::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_) {
    // The moved-from object keeps a null statement, and finalizing null does nothing.
    other.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view value) {
    // A text longer than the connection allows is refused here, not bound as NULL.
    check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

SqliteStatement& SqliteStatement::bindBytes(int index, const void* bytes, std::size_t size) {
    check(sqlite3_bind_blob64(stmt_, index, bytes, size, SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index));
    return *this;
}

void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK)
        db_->fail(rc);
}

// Returns true for each row and false when done; any other code throws.
bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    db_->fail(rc);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // Bindings are cleared as well, so a reused statement must be bound again.
    sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::text(int column) const {
    return std::string(textView(column));
}

std::string_view SqliteStatement::textView(int column) const {
    // A NULL column gives an empty view. The view stays valid until the next step, reset or type
    // conversion on that column.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text)
        return {};
    return {text, std::size_t(sqlite3_column_bytes(stmt_, column))};
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
    // IMMEDIATE takes the write lock at the start rather than on the first write.
    db_.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (open_)
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit() {
    db_.exec("COMMIT");
    // open_ is cleared only after COMMIT succeeds, so a failed commit is still rolled back on
    // destruction.
    open_ = false;
}

namespace {
// The quote character is doubled inside the text: it's becomes 'it''s'.
std::string quoted(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}
} // namespace

std::string quoteSqlText(std::string_view text) {
    return quoted(text, '\'');
}
std::string quoteSqlIdentifier(std::string_view name) {
    return quoted(name, '"');
}

} // namespace sim
