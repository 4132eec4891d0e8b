/*
 * Runs one client connection's statements against the SQLite state file. beginBatch checks that
 * the connection still exists, advances the simulated server and records the batch. runStatement
 * then sends each parsed statement to its handler, and failure turns any exception into a server
 * error. The session also tells the translator where tables live, building live and pipe tables
 * into temp tables once per statement. It keeps per-connection state such as the current database,
 * nocount and the transaction count. adopt and release let at most one EngineBatch run at a time.
 */
#include "simulator/engine/EngineSession.h"

#include "simulator/base/EngineErrors.h"
#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/engine/EngineBatch.h"
#include "simulator/engine/Procedures.h"
#include "simulator/engine/ProcessCommands.h"
#include "simulator/live/LiveTables.h"
#include "simulator/live/PipeTables.h"
#include "simulator/live/Processes.h"
#include "simulator/live/RowFacts.h"
#include "simulator/live/Simulation.h"
#include "simulator/sql/Parser.h"
#include "simulator/sql/SqlFunctions.h"
#include "simulator/store/SqliteValues.h"
#include "simulator/store/StoredTables.h"
#include "simulator/system/MonitoringSwitches.h"

namespace sim {

namespace {

// Merges the lambdas given to std::visit into one callable with one operator() per statement kind;
// the deduction guide lets it be built from a braced list of lambdas.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

constexpr std::string_view kVersion =
    "Adaptive Server Enterprise/16.0 SP04/Farrowdale simulated server/x86_64/Linux";

// Chooses the client's error in order: a server error carried in SQLite's message text, then the
// integer-overflow text, then SQLite's result code.
SimError statementFailure(const SqliteError& failure, const std::string& path) {
    if (std::optional<SimError> server = serverErrorFromSqlite(failure.what()))
        return *server;
    // SQLite's abs() and sum() of the smallest or largest integers.
    if (std::string_view(failure.what()) == "integer overflow")
        return errors::arithmeticOverflow();
    // Masking with 0xff reduces SQLite's extended result codes to their primary code, so every
    // constraint variant lands on SQLITE_CONSTRAINT.
    switch (failure.code() & 0xff) {
    case SQLITE_CONSTRAINT:
        return errors::make(2601, 14,
                            std::string("Attempt to insert a duplicate key or a null into a "
                                        "column that does not allow it: ") +
                                failure.what());
    // Interrupts and oversized values are reported using the runaway guard's time and size limits.
    case SQLITE_INTERRUPT:
        return errors::statementTooLong(RunawayGuard::kTimeLimit.count());
    case SQLITE_TOOBIG:
        return errors::valueTooLarge(RunawayGuard::kValueLimit);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return stateFileError(failure, path);
    default:
        return errors::internalFailure(failure.what());
    }
}

// A vector holding one result, moved in: a braced list would copy every row.
StatementOutput one(SimResult result) {
    std::vector<SimResult> results;
    results.push_back(std::move(result));
    return results;
}

} // namespace

EngineSession::EngineSession(std::unique_ptr<SqliteDatabase> db, StateLocation location,
                             SimClock clock, std::string login, std::int64_t spid)
    : db_(std::move(db)),
      location_(std::move(location)), state_{*db_, std::move(clock), spid, std::move(login),
                                             location_.serverName},
      guard_(db_->handle()) {}

// A batch that is still running is stopped first, which makes it release this session before the
// session goes away.
EngineSession::~EngineSession() {
    if (running_)
        running_->stop();
    // The process row is removed in its own transaction. Failures are swallowed because a
    // destructor must not throw.
    try {
        SqliteTransaction transaction(*db_);
        removeProcess(*db_, state_.spid);
        transaction.commit();
    } catch (const std::exception&) {
        // A locked file at disconnect leaves the row behind; the next opener
        // removes it once this process has gone.
    }
}

// A connection whose process row has been removed is treated as killed.
void EngineSession::checkStillConnected() {
    if (!readProcess(*db_, state_.spid))
        throw errors::sessionKilled();
}

// The server is advanced to the same instant that is recorded for the batch. The batch number goes
// up only while the process row still exists, so a missing row leaves the counter unchanged.
std::vector<ast::Statement> EngineSession::beginBatch(const std::string& batch) {
    guard_.start(); // the server's own work before the statements counts too
    checkStillConnected();
    const std::int64_t now = state_.nowMs();
    advanceServer(*db_, now);
    std::vector<ast::Statement> statements = parseBatch(batch, state_.quotedIdentifiers);
    if (std::optional<ProcessInfo> self = readProcess(*db_, state_.spid)) {
        self->batch = ++batches_;
        recordClientBatch(*db_, *self, batch, now);
    }
    return statements;
}

// Clears @@error once a statement completes; failure sets it again.
void EngineSession::statementDone() {
    state_.lastError = 0;
}

// Keeps the true count for @@rowcount whatever nocount says. With nocount on, the caller gets -1
// as "no count": 12 rows read returns 12, or -1.
std::int64_t EngineSession::resultDone(std::int64_t rows) {
    state_.rowCount = rows;
    statementDone();
    return state_.noCount ? -1 : rows;
}

// Adopting a batch while another runs stops the other one. Adopting the same batch again changes
// nothing.
void EngineSession::adopt(EngineBatch* batch) {
    if (running_ && running_ != batch)
        running_->stop();
    running_ = batch;
}

// Only the running batch clears the slot, so a batch that releases late cannot drop a newer one.
void EngineSession::release(EngineBatch* batch) {
    if (running_ == batch)
        running_ = nullptr;
}

// Rethrows the captured exception to classify it. Server errors pass through, SQLite errors are
// mapped against the state file's path, and anything else becomes an internal failure.
SimError EngineSession::failure(std::exception_ptr thrown, int line) {
    SimMessage message;
    try {
        std::rethrow_exception(thrown);
    } catch (const SimError& error) {
        message = error.message();
    } catch (const SqliteError& error) {
        message = statementFailure(error, location_.path).message();
    } catch (const std::exception& error) {
        message = errors::internalFailure(error.what()).message();
    } catch (...) {
        message = errors::internalFailure("an unknown failure").message();
    }
    if (message.line == 1)
        message.line = line;
    state_.lastError = message.number;
    return SimError(std::move(message));
}

StatementOutput EngineSession::runStatement(const ast::Statement& statement) {
    // Each statement restarts the guard and forgets the live tables built for the previous
    // statement, so a live table is rebuilt once per statement.
    guard_.start();
    builtForStatement_.clear();
    return std::visit(
        Overloaded{
            [this](const std::unique_ptr<ast::Select>& select) -> StatementOutput {
                // Selects are the only statements that stream; every other kind returns its
                // results whole.
                return openSelect(*select);
            },
            [this](const ast::Insert& insert) -> StatementOutput {
                return one(runWrite(insert.table, translateInsert(insert, *this)));
            },
            [this](const ast::Update& update) -> StatementOutput {
                return one(runWrite(update.table, translateUpdate(update, *this)));
            },
            [this](const ast::Delete& erase) -> StatementOutput {
                return one(runWrite(erase.table, translateDelete(erase, *this)));
            },
            [this](const ast::CreateTable& create) -> StatementOutput {
                SimResult result = runSql(translateCreateTable(create, *this));
                result.rowsAffected = -1;
                return one(result);
            },
            [this](const ast::DropTable& drop) -> StatementOutput { return one(dropTable(drop)); },
            [this](const ast::Execute& call) -> StatementOutput {
                return runProcedure(*this, call);
            },
            [this](const ast::Kill& kill) -> StatementOutput { return one(runKill(state_, kill)); },
            [this](const ast::Dbcc& dbcc) -> StatementOutput { return one(runDbcc(*this, dbcc)); },
            [this](const ast::Use& use) -> StatementOutput { return one(useDatabase(use)); },
            [this](const ast::Set& set) -> StatementOutput { return one(setOptions(set)); },
            [this](const ast::Print& text) -> StatementOutput { return one(print(text)); },
            [this](const ast::Transaction& word) -> StatementOutput {
                return one(transaction(word));
            },
        },
        statement.body);
}

// Parameters are bound from position 1 in the translator's order. The prepared statement moves
// into the stream, which steps it row by row.
ResultStream EngineSession::openSelect(const ast::Select& select) {
    const SqliteText text = translateSelect(select, *this);
    SqliteStatement statement = db_->prepare(text.sql);
    for (std::size_t i = 0; i < text.parameters.size(); ++i)
        bindValue(statement, int(i + 1), text.parameters[i]);
    return ResultStream(std::move(statement), text.columns);
}

// The changes count is saved for @@rowcount before nocount hides it from the client.
SimResult EngineSession::runSql(const SqliteText& text) {
    SqliteStatement statement = db_->prepare(text.sql);
    for (std::size_t i = 0; i < text.parameters.size(); ++i)
        bindValue(statement, int(i + 1), text.parameters[i]);
    statement.run();
    SimResult result;
    result.rowsAffected = db_->changes();
    state_.rowCount = result.rowsAffected;
    if (state_.noCount)
        result.rowsAffected = -1;
    return result;
}

// Only user tables may be written: stored, live and pipe tables are refused before any SQL runs.
SimResult EngineSession::runWrite(const ast::ObjectName& table, const SqliteText& text) {
    const TableLocation location = locateTable(*db_, table, state_.database);
    if (location.kind != TableLocation::Kind::User)
        throw errors::tableNotModifiable(location.name);
    return runSql(text);
}

// New tables go only into tempdb. A name already used there is refused with 2714 before the stored
// name is built.
std::string EngineSession::newTableName(const ast::ObjectName& name) {
    const std::string database = databaseOf(name, state_.database);
    if (database != "tempdb")
        throw errors::createNotAllowed(database);
    if (userTableNameTaken(*db_, database, name.name))
        throw errors::make(2714, 16,
                           "There is already an object named '" + name.name + "' in the database.");
    return storedTableName(database, name.name);
}

SimResult EngineSession::dropTable(const ast::DropTable& drop) {
    const TableLocation location = locateTable(*db_, drop.table, state_.database);
    if (location.kind != TableLocation::Kind::User)
        throw errors::tableNotModifiable(location.name);
    // The stored name is built from the located table, not from the name as written.
    db_->exec("drop table " + storedTableName(location.database, location.name));
    return {};
}

SimResult EngineSession::useDatabase(const ast::Use& use) {
    ast::ObjectName name;
    name.database = use.database;
    state_.database = databaseOf(name, state_.database);
    // Sent for every use, the current database too: an ODBC 3 client takes a
    // statement that answers nothing at all for "no data".
    SimResult result;
    result.messages.push_back(
        {5701, 10, 1, 1, "Changed database context to '" + state_.database + "'."});
    return result;
}

// Only the first and last words count: "set nocount on" sets noCount. Options that are not
// recognised are accepted with no message.
SimResult EngineSession::setOptions(const ast::Set& set) {
    if (set.words.size() >= 2) {
        const bool on = set.words.back() == "on";
        if (set.words.front() == "quoted_identifier")
            state_.quotedIdentifiers = on;
        else if (set.words.front() == "nocount")
            state_.noCount = on;
    }
    return {};
}

SimResult EngineSession::print(const ast::Print& text) {
    SimResult result;
    // The text is evaluated as a scalar through SQLite and sent as message number 0.
    result.messages.push_back(SimMessage{0, 0, 1, 1, textArgument(evaluate(*text.text))});
    return result;
}

// Transactions are only counted, for @@trancount. begin adds one, rollback resets the count to
// zero, and any other word takes one off without going below zero.
SimResult EngineSession::transaction(const ast::Transaction& word) {
    if (word.word == "begin")
        ++state_.transactionCount;
    else if (word.word == "rollback")
        state_.transactionCount = 0;
    else if (state_.transactionCount > 0)
        --state_.transactionCount;
    return {};
}

// Evaluates a scalar through a one-row SQLite query. No row gives a default SimValue, and a
// translation without columns is read as null kind.
SimValue EngineSession::evaluate(const ast::Expr& expr) {
    const SqliteText text = translateScalar(expr, *this);
    SqliteStatement statement = db_->prepare(text.sql);
    for (std::size_t i = 0; i < text.parameters.size(); ++i)
        bindValue(statement, int(i + 1), text.parameters[i]);
    if (!statement.step())
        return {};
    const SimValue::Kind kind = text.columns.empty() ? SimValue::Kind::Null : text.columns[0].kind;
    return readValue(statement, 0, kind);
}

std::string EngineSession::liveTableName(const TableLocation& table) {
    const bool pipe = table.kind == TableLocation::Kind::Pipe;
    // Live and pipe tables become temp-schema tables named live.NAME or pipe.NAME, quoted as a
    // single identifier.
    const std::string quoted = quoteSqlIdentifier((pipe ? "pipe." : "live.") + table.name);
    // A table named twice in one statement is built once, so that a self-join
    // sees one set of rows and a pipe hands its unread rows to both sides.
    if (!builtForStatement_.insert(table.name).second)
        return "temp." + quoted;
    requireReadable(*db_, *table.definition);
    // A pipe keeps its newest row read per table across statements, so each statement copies only
    // later rows. A live table is rebuilt as of now.
    if (pipe)
        pipePositions_[table.name] =
            copyUnreadRows(*db_, *table.definition, quoted, pipePositions_[table.name]);
    else
        buildLiveTable(*db_, *table.definition, quoted, state_.nowMs());
    return "temp." + quoted;
}

std::string EngineSession::resolveTable(const ast::ObjectName& name) {
    const TableLocation table = locateTable(*db_, name, state_.database);
    switch (table.kind) {
    case TableLocation::Kind::Live:
    case TableLocation::Kind::Pipe:
        return liveTableName(table);
    case TableLocation::Kind::Stored:
        // Stored tables whose names start with mon are checked for readability, as live ones are.
        if (table.definition && table.definition->name.starts_with("mon"))
            requireReadable(*db_, *table.definition);
        break;
    case TableLocation::Kind::User:
        break;
    }
    return storedTableName(table.database, table.name);
}

std::vector<ColumnInfo> EngineSession::tableColumns(const ast::ObjectName& name) {
    return columnsOf(*db_, locateTable(*db_, name, state_.database));
}

// Names match case-insensitively with or without @@, so @@SPID and spid give the same value. An
// unknown name throws an undeclared-variable error.
SimValue EngineSession::globalVariable(std::string_view name) {
    std::string key = lowerAscii(name);
    if (key.starts_with("@@"))
        key.erase(0, 2);
    if (key == "spid")
        return integerValue(state_.spid);
    if (key == "servername")
        return textValue(state_.serverName);
    if (key == "version")
        return textValue(std::string(kVersion));
    if (key == "rowcount")
        return integerValue(state_.rowCount);
    if (key == "error")
        return integerValue(state_.lastError);
    if (key == "trancount")
        return integerValue(state_.transactionCount);
    if (key == "nestlevel")
        return integerValue(0);
    if (key == "language")
        return textValue("us_english");
    if (key == "maxconnections")
        return integerValue(25);
    throw errors::undeclaredVariable("@@" + key);
}

} // namespace sim
