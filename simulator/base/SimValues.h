#pragma once

// The values a simulated server session hands back: typed cells, results,
// messages and the error that stops a batch.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

struct SimValue {
    enum class Kind { Null, Integer, Real, Text, DateTime, Binary };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0.0;
    // Text values in UTF-8; date-times as "YYYY-MM-DD HH:MM:SS.mmm" in local time.
    std::string text;
    std::vector<unsigned char> bytes;
};

// The declared shape of an exact numeric column, numeric(precision, scale).
// Its values travel as Integer or Real; the shape says how a client shows them.
struct SimExactType {
    int precision = 0; // 0: not an exact numeric column
    int scale = 0;
};

// A server message: "print" output, dbcc/showplan text, warnings and errors.
struct SimMessage {
    int number = 0;
    int severity = 0;
    int state = 1;
    int line = 1;
    std::string text;
};

// What one statement of a batch produced. A statement without a result set
// (update, kill, print...) has no columns; rowsAffected is -1 when it does not apply.
struct SimResult {
    std::vector<std::string> columns;
    std::vector<SimValue::Kind> columnKinds;
    std::vector<SimExactType> columnExactTypes; // empty when no column is numeric(p,s)
    std::vector<std::vector<SimValue>> rows;
    std::int64_t rowsAffected = -1;
    std::vector<SimMessage> messages; // emitted by this statement, in order
    std::optional<int> returnStatus;  // set when the statement ran a procedure
};

// A failure the server reports: bad syntax, unknown object, permission, monitoring off...
class SimError : public std::runtime_error {
public:
    explicit SimError(SimMessage message);
    const SimMessage& message() const { return message_; }

private:
    SimMessage message_;
};

// The end of one statement of a batch, after its messages and rows.
struct SimStatementEnd {
    std::int64_t rowsAffected = -1; // -1 when it does not apply
    std::optional<int> returnStatus;
};

// How a batch ended: run through, stopped by its reader, or stopped by an error.
struct SimBatchEnd {
    std::optional<SimError> error;
    bool stopped = false;
};

struct SimBatchOutcome {
    std::vector<SimResult> results; // one per statement that ran, in order
    std::optional<SimError> error;  // the statement that stopped the batch, if any
};

// The server's notion of "now"; tests pass their own to step time without waiting.
using SimClock = std::function<std::chrono::system_clock::time_point()>;

} // namespace sim
