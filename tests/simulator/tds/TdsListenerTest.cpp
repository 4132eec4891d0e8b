// The listener on a loopback port, driven by a bare client that can send
// anything: logins good and bad, batches, cancels, and the broken input a
// server on a network meets. One session's trouble must never reach another.

#include "simulator/tds/TdsListener.h"
#include "tests/simulator/tds/RawTdsClient.h"
#include "tests/support/SimTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using tdstest::Bytes;
using tdstest::RawTdsClient;

namespace {

constexpr const char* kLongResult =
    "select a.ColumnName, b.ColumnName from master..monTableColumns a, master..monTableColumns b";
// More bytes than the sockets' buffers hold between a server and a client that does not read.
constexpr const char* kHugeResult =
    "select a.*, b.* from master..monTableColumns a, master..monTableColumns b";

class Listener : public testing::Test {
protected:
    Listener() {
        tds::ListenerSettings settings;
        settings.dataSource = "sim:" + scratch.file("server.asesim");
        settings.maxSessions = 16;
        settings.limits.stall = 1500ms;
        settings.limits.messageBytes = 2 << 20;
        listener = std::make_unique<tds::TdsListener>(settings);
    }

    // A client logged in as sa, and its spid.
    std::unique_ptr<RawTdsClient> loggedIn() {
        auto client = std::make_unique<RawTdsClient>(listener->port());
        EXPECT_TRUE(client->logIn().loginAccepted);
        return client;
    }

    // Whether a fresh client still logs in and gets an answer.
    bool stillServes() {
        RawTdsClient client(listener->port());
        if (!client.logIn().loginAccepted)
            return false;
        const tdstest::Reply reply = client.query("select 42 as answer");
        return reply.rows == std::vector<std::vector<std::string>>{{"42"}};
    }

    // Generous: a loaded machine, or a sanitizer build, fills socket buffers slowly.
    void waitForNoSessions() {
        for (int i = 0; i < 600 && listener->activeSessions() > 0; ++i)
            std::this_thread::sleep_for(50ms);
        EXPECT_EQ(listener->activeSessions(), 0u);
    }

    simtest::ScratchDirectory scratch;
    std::unique_ptr<tds::TdsListener> listener;
};

} // namespace

TEST_F(Listener, LogsInAndNegotiatesThePacketSize) {
    RawTdsClient client(listener->port());
    client.sendMessage(0x02, tdstest::loginRecord("sa", "", "4096"));
    const tdstest::Reply reply = tdstest::parseReply(client.readReply());
    EXPECT_TRUE(reply.loginAccepted);
    EXPECT_EQ(reply.packetSize, 4096);
    EXPECT_EQ(reply.doneStatuses, std::vector<std::uint16_t>{0});
    // The reply to a large result comes in packets of the size agreed.
    client.sendMessage(0x0F, tdstest::languageToken(kLongResult), 4096);
    bool last = false;
    const Bytes first = client.readPacket(5s, &last);
    EXPECT_EQ(first.size() + 8, 4096u);
}

TEST_F(Listener, ABadLoginIsRefusedWithTheServersMessage) {
    RawTdsClient client(listener->port());
    const tdstest::Reply reply = client.logIn("sa", "wrong");
    EXPECT_TRUE(reply.loginRefused);
    EXPECT_EQ(reply.messageNumbers, std::vector<int>{4002});
    EXPECT_TRUE(client.closedByServer(5s));
    EXPECT_TRUE(stillServes());
}

TEST_F(Listener, EachSessionHasItsOwnSpidAndSettings) {
    auto first = loggedIn();
    auto second = loggedIn();
    const auto spidOf = [](RawTdsClient& client) {
        const tdstest::Reply reply = client.query("select @@spid as spid");
        return reply.rows.empty() ? std::string() : reply.rows[0][0];
    };
    EXPECT_NE(spidOf(*first), spidOf(*second));
    first->query("use tempdb");
    EXPECT_TRUE(first->query("create table t (n int)").messageNumbers.empty());
    EXPECT_EQ(second->query("create table u (n int)").messageNumbers.size(), 1u)
        << "the second session is still in master, where it may not create a table";
}

TEST_F(Listener, ABatchOfAMegabyteIsAnswered) {
    auto client = loggedIn();
    std::string batch = "select 1 as one\n";
    while (batch.size() < (1 << 20))
        batch += "-- a line of comment that only makes the batch longer\n";
    batch += "select 2 as two";
    const tdstest::Reply reply = client->query(batch);
    EXPECT_EQ(reply.rows, (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
}

TEST_F(Listener, ACancelStopsALongResultAndTheSessionGoesOn) {
    auto client = loggedIn();
    client->sendMessage(0x0F, tdstest::languageToken(kLongResult), 2048);
    client->readPacket(5s);
    client->sendPacket(0x06, {});
    // The rest of the reply is read and dropped until the acknowledgement.
    Bytes rest;
    bool last = false;
    while (!last) {
        const Bytes data = client->readPacket(10s, &last);
        rest.insert(rest.end(), data.begin(), data.end());
    }
    ASSERT_GE(rest.size(), 9u);
    EXPECT_EQ(rest[rest.size() - 9], 0xFD);
    EXPECT_EQ(rest[rest.size() - 8], 0x20) << "the last DONE acknowledges the cancel";
    EXPECT_EQ(client->query("select 3 as three").rows,
              (std::vector<std::vector<std::string>>{{"3"}}));
}

TEST_F(Listener, APrepareIsRefusedSoThatTheClientSendsText) {
    auto client = loggedIn();
    client->sendMessage(0x0F,
                        {0xE7, 13, 0, 0x01, 0x00, 2, 'd', '1', 6, 0, 's', 'e', 'l', 'e', 'c', 't'});
    const tdstest::Reply reply = tdstest::parseReply(client->readReply());
    EXPECT_EQ(reply.messageNumbers, std::vector<int>{2782});
    EXPECT_EQ(reply.doneStatuses, std::vector<std::uint16_t>{0x02});
    client->sendMessage(0x01, Bytes{'s', 'e', 'l', 'e', 'c', 't', ' ', '5'});
    EXPECT_EQ(tdstest::parseReply(client->readReply()).rows,
              (std::vector<std::vector<std::string>>{{"5"}}));
}

TEST_F(Listener, LogoutIsAnsweredAndTheConnectionCloses) {
    auto client = loggedIn();
    client->sendMessage(0x0F, {0x71, 0x00});
    EXPECT_EQ(tdstest::parseReply(client->readReply()).doneStatuses, std::vector<std::uint16_t>{0});
    EXPECT_TRUE(client->closedByServer(5s));
    waitForNoSessions();
}

// Broken input closes the one session that sent it; the listener stays up.
TEST_F(Listener, MalformedInputClosesOnlyItsOwnSession) {
    auto bystander = loggedIn();
    const std::vector<std::function<void(RawTdsClient&)>> breakers = {
        [](RawTdsClient& c) { c.sendPacket(0x02, Bytes(600, 0xA5)); }, // a login of garbage
        [](RawTdsClient& c) { c.sendPacket(0x02, {}, true, 4); },      // a length under the header
        [](RawTdsClient& c) { c.sendPacket(0x12, Bytes(40, 0)); }, // a newer protocol's prelogin
        [](RawTdsClient& c) {
            c.logIn();
            c.sendPacket(0x0F, {0x21, 0xFF, 0xFF, 0, 0, 0}); // a language token past its message
        },
        [](RawTdsClient& c) {
            c.logIn();
            c.sendMessage(0x0F, Bytes(3 << 20, ' ')); // longer than the server accepts
        },
    };
    for (std::size_t i = 0; i < breakers.size(); ++i) {
        RawTdsClient client(listener->port());
        try {
            breakers[i](client);
        } catch (const std::runtime_error&) {
            // The listener may close before the client has sent everything.
        }
        EXPECT_TRUE(client.closedByServer(5s)) << "case " << i;
    }
    EXPECT_EQ(bystander->query("select 4 as four").rows,
              (std::vector<std::vector<std::string>>{{"4"}}));
}

TEST_F(Listener, AStalledMessageTimesOut) {
    RawTdsClient client(listener->port());
    client.sendRaw({0x02, 0x01, 0x02, 0x00, 0, 0, 0, 0, 1, 2, 3}); // 512 bytes promised, 3 sent
    EXPECT_TRUE(client.closedByServer(5s));
    RawTdsClient silent(listener->port()); // connects and never logs in
    EXPECT_TRUE(silent.closedByServer(5s));
    EXPECT_TRUE(stillServes());
}

TEST_F(Listener, ClientsThatVanishOrStopReadingFreeTheirSessions) {
    {
        auto vanishing = loggedIn();
        vanishing->sendMessage(0x0F, tdstest::languageToken(kLongResult), 2048);
        vanishing->readPacket(5s);
    } // gone in the middle of the result
    auto stalled = loggedIn();
    stalled->sendMessage(0x0F, tdstest::languageToken(kHugeResult), 2048);
    // Never read: the reply fills the socket's buffers and the session waits.
    EXPECT_TRUE(stillServes()) << "others are served meanwhile";
    waitForNoSessions(); // the stalled session gives up, without a byte read
    EXPECT_TRUE(stalled->closedByServer(10s));
}

TEST_F(Listener, AThousandQuickConnectsLeaveItServing) {
    for (int i = 0; i < 1000; ++i) {
        RawTdsClient client(listener->port());
        if (i % 100 == 0)
            client.sendMessage(0x02, tdstest::loginRecord("sa", "")); // gone before the reply
    }
    EXPECT_TRUE(stillServes());
    waitForNoSessions();
}

TEST_F(Listener, PastTheBoundAClientWaitsForASessionToEnd) {
    std::vector<std::unique_ptr<RawTdsClient>> sessions;
    for (int i = 0; i < 16; ++i)
        sessions.push_back(loggedIn());
    RawTdsClient waiting(listener->port());
    waiting.sendMessage(0x02, tdstest::loginRecord("sa", ""));
    EXPECT_THROW(waiting.readReply(500ms), std::runtime_error) << "no session free yet";
    sessions.pop_back();
    EXPECT_TRUE(tdstest::parseReply(waiting.readReply(5s)).loginAccepted);
}

TEST_F(Listener, StopClosesEverySession) {
    auto client = loggedIn();
    listener->stop();
    EXPECT_TRUE(client->closedByServer(5s));
    EXPECT_THROW(RawTdsClient{listener->port()}, std::runtime_error);
}

TEST(ListenerAddress, OnlyLoopbackIsAccepted) {
    for (const char* address : {"0.0.0.0", "192.168.1.10", "::", "localhost", ""}) {
        tds::ListenerSettings settings;
        settings.address = address;
        settings.dataSource = "sim::memory:";
        EXPECT_THROW(tds::TdsListener{settings}, std::runtime_error) << address;
    }
    for (const char* address : {"127.0.0.1", "127.1.2.3", "::1"})
        EXPECT_TRUE(tds::isLoopback(address)) << address;
}
