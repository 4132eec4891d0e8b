/*
 * Opens sessions on the simulated server and puts the engine's session and batch behind the public
 * SimSession and SimBatch interfaces. open() prepares the shared state file, checks the login and
 * records a client process, then wraps the database in an EngineSession held by a PublicSession.
 * Each start() wraps a new EngineBatch on that session. run() drives a batch by calling advance()
 * until the end, and execute() does the same with a ResultGatherer to return whole results.
 */
#include "simulator/SimServer.h"

#include "simulator/base/TimeText.h"
#include "simulator/engine/EngineBatch.h"
#include "simulator/engine/EngineSession.h"
#include "simulator/engine/ServerSeed.h"
#include "simulator/live/Processes.h"
#include "simulator/live/Simulation.h"
#include "simulator/sql/SqlFunctions.h"
#include "simulator/store/StateFile.h"
#include "simulator/system/Logins.h"

#include <unistd.h>

namespace sim {

namespace {

// The buffer starts zeroed and gethostname gets one byte less than its size, so the last byte
// stays a terminator even when a long name is cut short; a failing call gives "localhost".
std::string hostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

// Clears orphaned client rows and records this login as a new client process in one transaction,
// returning the spid that addProcess assigns; the commit is the last step, so a throw from any
// earlier step never reaches it.
std::int64_t connect(SqliteDatabase& db, const std::string& login, std::int64_t nowMs) {
    SqliteTransaction transaction(db);
    removeOrphanedClients(db);
    ProcessInfo client;
    client.kind = ProcessKind::Client;
    client.login = login;
    client.program = "farrowdale";
    client.host = hostName();
    client.database = "master";
    client.command = "AWAITING COMMAND";
    client.status = "recv sleep";
    client.loginMs = nowMs;
    // Mixing the login time with the process id gives each connection its own seed; the shift
    // clears the top bit so the unsigned mix fits a non-negative int64.
    client.seed = std::int64_t(mix(std::uint64_t(nowMs), std::uint64_t(getpid())) >> 1);
    const std::int64_t spid = addProcess(db, client);
    transaction.commit();
    return spid;
}

// Gathers a batch's results whole, as execute() returns them. The result of a
// statement that fails is dropped with it.
class ResultGatherer final : public SimBatchConsumer {
public:
    void message(const SimMessage& message) override { current_.messages.push_back(message); }
    void exactColumns(const std::vector<SimExactType>& types) override {
        current_.columnExactTypes = types;
    }
    void columns(const std::vector<std::string>& names,
                 const std::vector<SimValue::Kind>& kinds) override {
        current_.columns = names;
        current_.columnKinds = kinds;
    }
    void row(std::vector<SimValue>& values) override { current_.rows.push_back(std::move(values)); }
    // A statement's end closes the result built since the previous end: it is stored, and current_
    // starts empty for the next statement.
    void statementEnd(const SimStatementEnd& end) override {
        current_.rowsAffected = end.rowsAffected;
        current_.returnStatus = end.returnStatus;
        describeUntypedColumns(current_);
        results_.push_back(std::move(current_));
        current_ = {};
    }
    std::vector<SimResult> take() { return std::move(results_); }

private:
    // A column the first rows left undescribed takes the kind of its first value.
    static void describeUntypedColumns(SimResult& result) {
        // The inner loop stops once the column has a kind, so it takes the first non-Null value:
        // with kinds Null then Int in rows 0 and 1 the column becomes Int; with no rows, or only
        // Null values, it stays Null.
        for (std::size_t c = 0; c < result.columnKinds.size(); ++c)
            for (std::size_t r = 0;
                 r < result.rows.size() && result.columnKinds[c] == SimValue::Kind::Null; ++r)
                result.columnKinds[c] = result.rows[r][c].kind;
    }

    SimResult current_;
    std::vector<SimResult> results_;
};

class PublicBatch final : public SimBatch {
public:
    PublicBatch(EngineSession& session, const std::string& text) : engine_(session, text) {}
    bool advance(SimBatchConsumer& consumer) override { return engine_.advance(consumer); }
    void dropResult() override { engine_.dropResult(); }
    const SimBatchEnd& end() const override { return engine_.end(); }

private:
    EngineBatch engine_;
};

// What callers hold: the engine's session behind the public face, so that only
// this file creates one.
class PublicSession final : public SimSession {
public:
    explicit PublicSession(std::unique_ptr<EngineSession> engine) : engine_(std::move(engine)) {}
    std::unique_ptr<SimBatch> start(const std::string& batch) override {
        return std::make_unique<PublicBatch>(*engine_, batch);
    }
    int spid() const override { return engine_->spid(); }
    std::string serverName() const override { return engine_->serverName(); }
    std::string database() const override { return engine_->database(); }

private:
    std::unique_ptr<EngineSession> engine_;
};

} // namespace

// advance() returns false on its last step even when that step still handed something over, so the
// empty loop loses nothing; end() is read before the batch is destroyed.
SimBatchEnd SimSession::run(const std::string& batch, SimBatchConsumer& consumer) {
    const std::unique_ptr<SimBatch> running = start(batch);
    while (running->advance(consumer)) {
    }
    return running->end();
}

SimBatchOutcome SimSession::execute(const std::string& batch) {
    ResultGatherer gatherer;
    SimBatchEnd end = run(batch, gatherer);
    return {gatherer.take(), std::move(end.error)};
}

std::unique_ptr<SimSession> SimSession::open(const std::string& dataSource, const std::string& user,
                                             const std::string& password) {
    return open(dataSource, user, password, [] { return std::chrono::system_clock::now(); });
}

// SQL functions are registered with the clock before any other statement runs on the handle, and
// one timestamp serves seeding, the login time and advancing the server. Only SqliteError becomes
// a state-file error naming the path; other exceptions pass through unchanged, and openStateFile
// lies outside the try.
std::unique_ptr<SimSession> SimSession::open(const std::string& dataSource, const std::string& user,
                                             const std::string& password, SimClock clock) {
    StateLocation location = locateState(dataSource);
    std::unique_ptr<SqliteDatabase> db = openStateFile(location.path);
    try {
        registerSqlFunctions(db->handle(), clock);
        const std::int64_t now = millisecondsSinceEpoch(clock());
        ensureSeeded(*db, now);
        authenticate(*db, user, password);
        const std::int64_t spid = connect(*db, user, now);
        advanceServer(*db, now);
        return std::make_unique<PublicSession>(std::make_unique<EngineSession>(
            std::move(db), std::move(location), std::move(clock), user, spid));
    } catch (const SqliteError& failure) {
        throw stateFileError(failure, location.path);
    }
}

} // namespace sim
