#pragma once

// Public face of the simulated ASE server: a session is one client connection
// (one spid) to a server whose state lives in one SQLite file shared by every
// process that opens the same data source.

#include "simulator/base/BatchConsumer.h"
#include "simulator/base/ExactText.h"
#include "simulator/base/SimValues.h"
#include "simulator/base/TemporaryDirectory.h"

#include <memory>
#include <string>

namespace sim {

// A batch running on a session, as far as its reader has asked. It must not
// outlive its session; a session runs one batch at a time, and starting
// another stops this one where it stands.
class SimBatch {
public:
    virtual ~SimBatch() = default;
    // Runs the batch on until it hands the consumer something: a statement's
    // messages, columns and end, or one row of the open result. False once the
    // batch has ended, even when this call still handed something over; end()
    // then says how.
    virtual bool advance(SimBatchConsumer& consumer) = 0;
    // Skips the rest of the open result; the batch goes on with the next statement.
    virtual void dropResult() = 0;
    virtual const SimBatchEnd& end() const = 0;
};

class SimSession {
public:
    virtual ~SimSession() = default;

    // dataSource: "sim:NAME" (<temporary directory>/NAME.asesim), "sim:/path/file"
    // or "sim::memory:" (private to this session). Creates and seeds the file on
    // first use. Throws SimError for a refused login or an unusable state file.
    static std::unique_ptr<SimSession> open(const std::string& dataSource, const std::string& user,
                                            const std::string& password);
    // The same with a clock other than the wall clock.
    static std::unique_ptr<SimSession> open(const std::string& dataSource, const std::string& user,
                                            const std::string& password, SimClock clock);

    // Starts one batch (statements separated by blanks, new lines or ";");
    // nothing runs before the first advance.
    virtual std::unique_ptr<SimBatch> start(const std::string& batch) = 0;
    // Runs the whole batch, handing everything to the consumer as it comes.
    SimBatchEnd run(const std::string& batch, SimBatchConsumer& consumer);
    // Runs the whole batch and gathers its results.
    SimBatchOutcome execute(const std::string& batch);

    virtual int spid() const = 0;
    virtual std::string serverName() const = 0;
    // The database the session is in: "master" after the login, then what "use" chose.
    virtual std::string database() const = 0;
};

} // namespace sim
