#pragma once

// Public face of the simulated ASE server: a session is one client connection
// (one spid) to a server whose state lives in one SQLite file shared by every
// process that opens the same data source.

#include "simulator/base/SimValues.h"
#include "simulator/base/TemporaryDirectory.h"

#include <memory>
#include <string>

namespace sim {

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

    // Runs one batch (statements separated by blanks, new lines or ";").
    virtual SimBatchOutcome execute(const std::string& batch) = 0;

    virtual int spid() const = 0;
    virtual std::string serverName() const = 0;
};

} // namespace sim
