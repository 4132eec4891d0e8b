/*
 * Drives one batch through its session, one piece per advance call. The first call parses the text
 * through beginBatch. Each later call either starts the next statement, handing whole results over
 * at once or opening a row stream, or hands over one streamed row; the last call finishes the
 * batch. The session tracks the running batch through adopt and release. The runaway guard runs
 * only inside advance, where it watches the consumer for a stop request.
 */
#include "simulator/engine/EngineBatch.h"

#include "simulator/engine/EngineSession.h"

namespace sim {

namespace {

// Hands over a whole result in the order a stream uses too: messages first, then exact types,
// columns and rows only when there are columns, and the statement end last.
void handOver(SimBatchConsumer& consumer, SimResult& result) {
    for (const SimMessage& message : result.messages)
        consumer.message(message);
    if (!result.columns.empty()) {
        if (!result.columnExactTypes.empty())
            consumer.exactColumns(result.columnExactTypes);
        consumer.columns(result.columns, result.columnKinds);
        for (std::vector<SimValue>& row : result.rows)
            consumer.row(row);
    }
    consumer.statementEnd({result.rowsAffected, result.returnStatus});
}

} // namespace

EngineBatch::EngineBatch(EngineSession& session, std::string text)
    : session_(&session), text_(std::move(text)) {
    session_->adopt(this);
}

EngineBatch::~EngineBatch() {
    if (session_)
        session_->release(this);
}

bool EngineBatch::advance(SimBatchConsumer& consumer) {
    if (end_)
        return false;
    RunawayGuard& guard = session_->guard();
    guard.resume();
    guard.watchForStop([&consumer] { return consumer.stopRequested(); });
    try {
        step(consumer);
        if (!end_ && consumer.stopRequested())
            stop();
    } catch (...) {
        // An exception raised because the guard stopped the work counts as a stop. Any other
        // exception becomes the session's error at the current statement's line.
        if (guard.stopped())
            stop();
        else
            finish({session_->failure(std::current_exception(), line_), false});
    }
    guard.watchForStop(nullptr);
    guard.pause();
    return !end_;
}

void EngineBatch::step(SimBatchConsumer& consumer) {
    if (!begun_) {
        begun_ = true;
        statements_ = session_->beginBatch(text_);
    }
    if (stream_)
        streamRow(consumer);
    else if (next_ < statements_.size())
        startStatement(consumer);
    else
        finish({});
}

void EngineBatch::startStatement(SimBatchConsumer& consumer) {
    const ast::Statement& statement = statements_[next_++];
    line_ = statement.line;
    StatementOutput output = session_->runStatement(statement);
    if (auto* stream = std::get_if<ResultStream>(&output)) {
        stream_.emplace(std::move(*stream));
        if (stream_->hasExactColumns())
            consumer.exactColumns(stream_->exactTypes());
        consumer.columns(stream_->names(), stream_->kinds());
        return;
    }
    for (SimResult& result : std::get<std::vector<SimResult>>(output))
        handOver(consumer, result);
    // Streamed statements skip this call: streamRow reaches statementDone through resultDone.
    session_->statementDone();
}

void EngineBatch::streamRow(SimBatchConsumer& consumer) {
    if (stream_->next(row_)) {
        consumer.row(row_);
        return;
    }
    const std::int64_t rows = session_->resultDone(stream_->rowsRead());
    stream_.reset();
    consumer.statementEnd({rows, std::nullopt});
}

void EngineBatch::dropResult() {
    if (!stream_)
        return;
    session_->resultDone(stream_->rowsRead());
    stream_.reset();
}

void EngineBatch::stop() {
    if (!end_)
        finish({std::nullopt, true});
}

void EngineBatch::finish(SimBatchEnd end) {
    stream_.reset();
    end_ = std::move(end);
    // Clearing session_ after release keeps the destructor from releasing a second time.
    if (session_) {
        session_->release(this);
        session_ = nullptr;
    }
}

} // namespace sim
