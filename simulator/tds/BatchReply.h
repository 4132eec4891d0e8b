#pragma once

// Writes a batch's reply as the engine hands it over: each message as an
// EED, each result as its format and rows, each statement's end as a DONE
// that says whether more follows, and the reply's last DONE for how the
// batch ended. The first rows of a result are held until the format can be
// chosen from them; every row after goes out as it comes. A statement that
// moves the session to another database says so as the login did, with an
// environment change the client keeps as its current database.

#include "simulator/SimServer.h"
#include "simulator/tds/Packets.h"
#include "simulator/tds/RowFormat.h"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace tds {

class BatchReply final : public sim::SimBatchConsumer {
public:
    static constexpr std::size_t kRowsBeforeFormat = 100;
    static constexpr std::chrono::milliseconds kAttentionPollInterval{5};

    // `attention` tells whether the client has asked to cancel; it is asked
    // at most once per poll interval, and what it throws ends the batch and,
    // from finish(), the session.
    BatchReply(ReplyPackets& reply, const sim::SimSession& session,
               std::function<bool()> attention);

    void message(const sim::SimMessage& message) override;
    void exactColumns(const std::vector<sim::SimExactType>& types) override;
    void columns(const std::vector<std::string>& names,
                 const std::vector<sim::SimValue::Kind>& kinds) override;
    void row(std::vector<sim::SimValue>& values) override;
    void statementEnd(const sim::SimStatementEnd& end) override;
    bool stopRequested() override;

    // Ends the reply for how the batch ended and sends its last packet.
    // Throws what broke the connection while the batch ran.
    void finish(const sim::SimBatchEnd& end);

private:
    // Sends the full packets; a connection that fails stops the batch.
    void sendFull();
    void writePendingDone(bool more);
    void writeFormat(bool complete);
    void writeRowOrFail(const std::vector<sim::SimValue>& values);
    void writeDatabaseChange();

    ReplyPackets& reply_;
    const sim::SimSession& session_;
    std::string serverName_;
    std::string database_;
    std::function<bool()> attention_;
    std::chrono::steady_clock::time_point lastPoll_{};
    bool cancelled_ = false;
    std::optional<sim::SimError> failure_; // a value the wire could not carry
    std::exception_ptr broken_;            // the connection failed or the client broke the protocol

    std::vector<std::string> names_;
    std::vector<sim::SimValue::Kind> kinds_;
    std::vector<sim::SimExactType> announcedExact_; // for the result whose columns come next
    std::vector<sim::SimExactType> exact_;
    Rows rowsAhead_;
    std::vector<WireColumn> format_;
    bool inResult_ = false;
    bool formatSent_ = false;
    bool statementHadResult_ = false;

    struct PendingDone {
        std::uint8_t token;
        std::uint16_t status;
        std::int64_t count;
    };
    std::optional<PendingDone> pending_;
};

} // namespace tds
