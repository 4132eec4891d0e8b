#pragma once

// A bare TDS 5.0 client for the listener's tests: sends packets exactly as a
// test builds them (well formed or not) and reads the reply's tokens back.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tdstest {

using Bytes = std::vector<std::uint8_t>;

// A login record as FreeTDS 1.3 lays it out for TDS 5.0.
Bytes loginRecord(const std::string& user, const std::string& password,
                  const std::string& packetSize = "512");
// A language token holding `sql`.
Bytes languageToken(const std::string& sql);

// What a reply held, token by token.
struct Reply {
    bool loginAccepted = false;
    bool loginRefused = false;
    std::optional<int> packetSize;      // from the packet-size change
    std::vector<std::string> databases; // from the database changes, in order
    std::vector<std::uint16_t> doneStatuses;
    std::vector<std::int32_t> doneCounts;
    std::vector<int> messageNumbers;
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> columns; // names, one list per result
    std::vector<std::vector<std::string>> rows;    // each value as text, "NULL" for none
    std::vector<std::string> sqlStates;
};

// Reads a token stream; throws std::runtime_error where it does not parse.
Reply parseReply(const Bytes& tokens);

class RawTdsClient {
public:
    explicit RawTdsClient(int port);
    ~RawTdsClient();
    RawTdsClient(const RawTdsClient&) = delete;
    RawTdsClient& operator=(const RawTdsClient&) = delete;

    // One packet; `length` overrides the header's length field.
    void sendPacket(std::uint8_t type, const Bytes& data, bool last = true,
                    std::optional<std::uint16_t> length = std::nullopt);
    // A message cut into packets of `packetSize`.
    void sendMessage(std::uint8_t type, const Bytes& data, std::size_t packetSize = 512);
    void sendRaw(const Bytes& bytes);
    // The data of one whole reply message; throws when the server closes first
    // or nothing comes within `timeout`.
    Bytes readReply(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Reads the next packet's data only.
    Bytes readPacket(std::chrono::milliseconds timeout, bool* last = nullptr);
    // Whether the server closes the connection within `timeout` (what it sends first is dropped).
    bool closedByServer(std::chrono::milliseconds timeout);

    Reply logIn(const std::string& user = "sa", const std::string& password = "");
    Reply query(const std::string& sql);
    void close();

private:
    void readExactly(std::uint8_t* bytes, std::size_t count, std::chrono::milliseconds timeout);

    int socket_ = -1;
    std::size_t packetSize_ = 512;
};

} // namespace tdstest
