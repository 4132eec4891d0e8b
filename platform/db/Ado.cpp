/*
 * Runs SQL text through a database driver that the connection opens only when first needed, using
 * the connection string current at that moment. Each query adds itself to its connection's list
 * when constructed and removes itself when destroyed. The connection uses that list to close every
 * query before it drops the driver. On its own destruction it clears each query's back pointer, so
 * a later Open or ExecSQL throws DbError. Open fetches the first row at once, so Eof is already
 * true for an empty result.
 */
#include "platform/db/Ado.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/Driver.h"
#include "platform/db/FieldNames.h"
#include "platform/db/ValueText.h"

#include <algorithm>

namespace db {

AdoConnection::AdoConnection() : connectionString_(initialConnectionString()) {}

// Close runs first so that the cursors release their statements while the driver still exists, and
// only then are the queries detached.
AdoConnection::~AdoConnection() {
    Close();
    for (AdoQuery* query : queries_)
        query->connection_ = nullptr;
}

void AdoConnection::SetConnectionString(const QString& text) {
    connectionString_ = text;
}

bool AdoConnection::Connected() const {
    return driver_ != nullptr;
}

void AdoConnection::Close() {
    // Cursors hold the driver's statements, so they go first.
    for (AdoQuery* query : queries_)
        query->Close();
    // The next driver() call connects again using whatever connection string is set by then.
    driver_.reset();
}

Driver& AdoConnection::driver() {
    // If openDriver throws, driver_ stays null and the next call tries again.
    if (!driver_)
        driver_ = openDriver(connectionString_);
    return *driver_;
}

AdoQuery::AdoQuery(AdoConnection& connection) : connection_(&connection) {
    connection.queries_.push_back(this);
}

AdoQuery::~AdoQuery() {
    Close();
    if (connection_)
        std::erase(connection_->queries_, this);
}

void AdoQuery::SetSQL(const QStringList& lines) {
    // Closing here keeps an open cursor from belonging to text other than what sql_ now holds.
    Close();
    sql_ = lines;
}

void AdoQuery::ClearSQL() {
    Close();
    sql_.clear();
}

void AdoQuery::AddSQL(const QString& line) {
    Close();
    sql_.append(line);
}

QString AdoQuery::CommandText() const {
    // For example, the lines "a" and "b" give "a\r\nb"; an empty list gives an empty command.
    return sql_.join(QStringLiteral("\r\n"));
}

namespace {

// Throws when the connection has been destroyed and has nulled this query's pointer.
AdoConnection& liveConnection(AdoConnection* connection) {
    if (!connection)
        throw DbError(QStringLiteral("The query's connection no longer exists."));
    return *connection;
}

} // namespace

void AdoQuery::Open() {
    // An open query keeps its current row rather than running the command again.
    if (cursor_)
        return;
    // The cursor stays local until the fetch and the naming succeed; if either throws, it is
    // destroyed and the query stays closed.
    std::unique_ptr<Cursor> cursor = liveConnection(connection_).driver().open(CommandText());
    // An empty result leaves Eof true straight after Open.
    eof_ = !cursor->fetch();
    fieldNames_ = uniqueFieldNames(cursor->columnNames());
    cursor_ = std::move(cursor);
}

void AdoQuery::Close() {
    cursor_.reset();
    fieldNames_.clear();
    eof_ = true;
}

bool AdoQuery::Active() const {
    return cursor_ != nullptr;
}

bool AdoQuery::Eof() const {
    return eof_;
}

void AdoQuery::Next() {
    if (cursor_ && !eof_)
        eof_ = !cursor_->fetch();
}

int AdoQuery::FieldCount() const {
    return int(fieldNames_.size());
}

QStringList AdoQuery::FieldNames() const {
    return fieldNames_;
}

int AdoQuery::FieldIndex(const QString& name) const {
    // Linear, case-insensitive search that returns the first matching name.
    const auto found = std::find_if(fieldNames_.begin(), fieldNames_.end(), [&](const QString& f) {
        return f.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == fieldNames_.end())
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return int(found - fieldNames_.begin());
}

const Value& AdoQuery::FieldValue(int index) const {
    if (!cursor_ || eof_)
        throw DbError(QStringLiteral("The query has no current row."));
    if (index < 0 || index >= FieldCount())
        throw DbError(QStringLiteral("Field index %1 is out of range.").arg(index));
    return cursor_->value(index);
}

QString AdoQuery::FieldText(int index) const {
    return valueText(FieldValue(index));
}

void AdoQuery::ExecSQL() {
    // The previous cursor's statement is released before the new batch runs.
    Close();
    liveConnection(connection_).driver().execute(CommandText());
}

} // namespace db
