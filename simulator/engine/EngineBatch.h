#pragma once

// One batch on its way through a session, run as far as its reader asks: each
// advance runs the next statement or reads the next row of the open result and
// hands it to the reader, so rows leave the engine as SQLite steps them.

#include "simulator/base/BatchConsumer.h"
#include "simulator/engine/ResultStream.h"
#include "simulator/sql/Ast.h"

#include <optional>
#include <string>
#include <vector>

namespace sim {

class EngineSession;

class EngineBatch {
public:
    // A session runs one batch at a time: a new one stops the one before.
    EngineBatch(EngineSession& session, std::string text);
    ~EngineBatch();
    EngineBatch(const EngineBatch&) = delete;
    EngineBatch& operator=(const EngineBatch&) = delete;

    // Hands the consumer the batch's next piece: a statement's messages,
    // columns and end, or one row. False once the batch has ended, even when
    // this call still handed something over; end() then says how.
    bool advance(SimBatchConsumer& consumer);
    // Skips the rest of the open result: its statement ends without an end
    // handed over, and the batch goes on with the next statement.
    void dropResult();
    const SimBatchEnd& end() const { return *end_; }
    // Ends the batch as stopped, without running anything more.
    void stop();

private:
    void step(SimBatchConsumer& consumer);
    void startStatement(SimBatchConsumer& consumer);
    void streamRow(SimBatchConsumer& consumer);
    void finish(SimBatchEnd end);

    EngineSession* session_;
    std::string text_;
    bool begun_ = false;
    std::vector<ast::Statement> statements_;
    std::size_t next_ = 0;
    int line_ = 1;
    std::optional<ResultStream> stream_;
    std::vector<SimValue> row_;
    std::optional<SimBatchEnd> end_;
};

} // namespace sim
