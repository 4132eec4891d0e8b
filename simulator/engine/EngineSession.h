#pragma once

// One client connection to the simulated server: runs batches statement by
// statement, tells the translator where tables live, and carries the
// connection's own settings (current database, trace flags, pipe positions).

#include "simulator/engine/ResultStream.h"
#include "simulator/engine/RunawayGuard.h"
#include "simulator/engine/SessionState.h"
#include "simulator/engine/TableDirectory.h"
#include "simulator/sql/Translator.h"
#include "simulator/store/StateFile.h"

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <variant>

namespace sim {

class EngineBatch;

// What a statement gives: a select its rows as a stream, anything else its
// results whole (messages, small results of procedures and commands).
using StatementOutput = std::variant<std::vector<SimResult>, ResultStream>;

class EngineSession final : public TranslationScope, public StatementContext {
public:
    EngineSession(std::unique_ptr<SqliteDatabase> db, StateLocation location, SimClock clock,
                  std::string login, std::int64_t spid);
    ~EngineSession() override;
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    int spid() const { return int(state_.spid); }
    std::string serverName() const { return state_.serverName; }
    std::string database() const { return state_.database; }

    std::string resolveTable(const ast::ObjectName& name) override;
    std::vector<ColumnInfo> tableColumns(const ast::ObjectName& name) override;
    SimValue globalVariable(std::string_view name) override;
    std::string newTableName(const ast::ObjectName& name) override;

    SessionState& state() override { return state_; }
    SimValue evaluate(const ast::Expr& expr) override;

    // The steps of a batch (EngineBatch): its start, each statement, the end of
    // a statement and the error that stops it.
    // A batch (statements separated by blanks, new lines or ";") parsed and recorded.
    std::vector<ast::Statement> beginBatch(const std::string& batch);
    StatementOutput runStatement(const ast::Statement& statement);
    void statementDone();
    // A streamed result has ended after `rows` rows; returns the rows affected
    // as the client is told them.
    std::int64_t resultDone(std::int64_t rows);
    // Whatever stopped the batch, as the server's error at the statement's line.
    SimError failure(std::exception_ptr thrown, int line);
    RunawayGuard& guard() { return guard_; }
    // The one batch that runs: a new one stops the one before.
    void adopt(EngineBatch* batch);
    void release(EngineBatch* batch);

private:
    ResultStream openSelect(const ast::Select& select);
    SimResult runSql(const SqliteText& text);
    SimResult runWrite(const ast::ObjectName& table, const SqliteText& text);
    SimResult dropTable(const ast::DropTable& drop);
    SimResult useDatabase(const ast::Use& use);
    SimResult setOptions(const ast::Set& set);
    SimResult print(const ast::Print& print);
    SimResult transaction(const ast::Transaction& word);
    std::string liveTableName(const TableLocation& table);
    void checkStillConnected();

    std::unique_ptr<SqliteDatabase> db_;
    StateLocation location_;
    SessionState state_;
    RunawayGuard guard_;
    std::map<std::string, std::int64_t> pipePositions_; // newest pipe row read, by table
    std::set<std::string> builtForStatement_;           // live tables built for this statement
    std::int64_t batches_ = 0;
    EngineBatch* running_ = nullptr;
};

} // namespace sim
