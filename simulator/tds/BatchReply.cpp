/*
 * The engine calls message, columns, row and statementEnd while a batch runs, and the caller then
 * calls finish once; each writes tokens into the shared ReplyPackets and sends any packets that
 * have filled. Each statement's DONE is held in pending_ until the next token shows whether more
 * follows, so the reply's last DONE can go without the more bit. failure_ stops the current result
 * and becomes an error message at finish. broken_ keeps a send or attention exception for finish
 * to rethrow.
 */
#include "simulator/tds/BatchReply.h"

#include "simulator/tds/ReplyTokens.h"

#include <utility>

namespace tds {

// database_ is the database the client was last told of; writeDatabaseChange compares it with the
// session's database.
BatchReply::BatchReply(ReplyPackets& reply, const sim::SimSession& session,
                       std::function<bool()> attention)
    : reply_(reply), session_(session), serverName_(session.serverName()),
      database_(session.database()), attention_(std::move(attention)) {}

// Once broken_ is set, no more packets go out. The exception is stored rather than thrown, and
// finish() throws it at the end.
void BatchReply::sendFull() {
    if (broken_)
        return;
    try {
        reply_.sendFull();
    } catch (...) {
        broken_ = std::current_exception();
    }
}

// With more set, the held status gains done::kMore; with it clear, the held DONE ends the reply.
void BatchReply::writePendingDone(bool more) {
    if (!pending_)
        return;
    writeDone(reply_.tokens(), pending_->token,
              std::uint16_t(more ? pending_->status | done::kMore : pending_->status),
              pending_->count);
    pending_.reset();
}

void BatchReply::message(const sim::SimMessage& message) {
    writePendingDone(true);
    writeMessage(reply_.tokens(), message, serverName_);
    sendFull();
}

void BatchReply::exactColumns(const std::vector<sim::SimExactType>& types) {
    announcedExact_ = types;
}

void BatchReply::columns(const std::vector<std::string>& names,
                         const std::vector<sim::SimValue::Kind>& kinds) {
    writePendingDone(true);
    names_ = names;
    kinds_ = kinds;
    // Announced exact types apply to the next result only; the exchange leaves announcedExact_
    // empty for the one after.
    exact_ = std::exchange(announcedExact_, {});
    rowsAhead_.clear();
    inResult_ = true;
    formatSent_ = false;
    statementHadResult_ = true;
}

// complete is true when every row of the result is already held, so the format is chosen from all
// of them. It is false when the format is forced after kRowsBeforeFormat rows. The held rows are
// written in order until one fails; the rest are dropped.
void BatchReply::writeFormat(bool complete) {
    formatSent_ = true;
    format_ = chooseFormat(names_, kinds_, rowsAhead_, complete, exact_);
    try {
        writeRowFormat(reply_.tokens(), format_);
    } catch (const sim::SimError& error) {
        failure_ = error;
        return;
    }
    while (!rowsAhead_.empty() && !failure_) {
        writeRowOrFail(rowsAhead_.front());
        rowsAhead_.pop_front();
    }
    rowsAhead_.clear();
    sendFull();
}

void BatchReply::writeRowOrFail(const std::vector<sim::SimValue>& values) {
    const std::size_t before = reply_.tokens().size();
    try {
        writeRow(reply_.tokens(), format_, values);
    } catch (const sim::SimError& error) {
        // The row's first values went out already: take them back.
        reply_.tokens().truncate(before);
        failure_ = error;
    }
}

// Rows are moved out of the caller's vector while the format is still unsent. When the 100th row
// arrives, the format is written together with all 100 rows.
void BatchReply::row(std::vector<sim::SimValue>& values) {
    if (failure_ || broken_)
        return;
    if (!formatSent_) {
        rowsAhead_.push_back(std::move(values));
        if (rowsAhead_.size() == kRowsBeforeFormat)
            writeFormat(false);
        return;
    }
    writeRowOrFail(values);
    sendFull();
}

void BatchReply::writeDatabaseChange() {
    const std::string database = session_.database();
    if (database == database_)
        return;
    writeEnvChange(reply_.tokens(), env::kDatabase, database, database_);
    database_ = database;
}

// Writes the format for a result that ended before reaching 100 rows, then the previous
// statement's held DONE, then any database change, and finally holds this statement's DONE.
void BatchReply::statementEnd(const sim::SimStatementEnd& end) {
    if (inResult_ && !formatSent_)
        writeFormat(true);
    inResult_ = false;
    if (failure_)
        return;
    // The statement before, when it had neither messages nor a result, still waits for its DONE.
    writePendingDone(true);
    writeDatabaseChange();
    if (end.returnStatus) {
        // A procedure: its last result ends inside it, then its status and its own end.
        if (statementHadResult_)
            writeDone(reply_.tokens(), done::kDoneInProc, done::kMore, end.rowsAffected);
        writeReturnStatus(reply_.tokens(), *end.returnStatus);
        // A count of -1 leaves kCount clear in DONEPROC, because the DONEINPROC just written
        // already carried the rows.
        pending_ = PendingDone{done::kDoneProc, 0, statementHadResult_ ? -1 : end.rowsAffected};
    } else {
        pending_ = PendingDone{done::kDone, 0, end.rowsAffected};
    }
    statementHadResult_ = false;
    sendFull();
}

// Called from inside the engine's steps, so nothing may escape it.
bool BatchReply::stopRequested() {
    // lastPoll_ starts at the clock's epoch, so the first call asks attention_. After that, calls
    // less than 5 ms apart return false without asking.
    if (failure_ || cancelled_ || broken_)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPoll_ < kAttentionPollInterval)
        return false;
    lastPoll_ = now;
    try {
        cancelled_ = attention_();
    } catch (...) {
        broken_ = std::current_exception();
    }
    return cancelled_ || broken_;
}

// Cancellation takes priority over errors, and failure_ is reported before the engine's error. A
// batch that has no held DONE and no error ends with a plain DONE that has no count.
void BatchReply::finish(const sim::SimBatchEnd& end) {
    if (broken_)
        std::rethrow_exception(broken_);
    ByteWriter& out = reply_.tokens();
    if (inResult_ && !formatSent_ && !cancelled_ && !failure_)
        writeFormat(true);
    if (cancelled_) {
        writePendingDone(true);
        writeDone(out, done::kDone, done::kAttention, -1);
    } else if (failure_ || end.error) {
        writePendingDone(true);
        writeMessage(out, failure_ ? failure_->message() : end.error->message(), serverName_);
        writeDone(out, done::kDone, done::kError, -1);
    } else if (pending_) {
        writePendingDone(false);
    } else {
        writeDone(out, done::kDone, 0, -1);
    }
    reply_.finish();
}

} // namespace tds
