// A server that takes the connection and never answers: the login is given up
// at its timeout, and what the abandoned attempt still holds (its thread, its
// socket) ends as soon as the server lets go, without anyone waiting for it.

#include "platform/db/OdbcLogin.h"

#include "tests/platform/db/LoginSandbox.h"
#include "tests/support/DbErrorText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

int entries(const char* directory) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory))
        ++count;
    return count;
}

// What the process holds: its threads and its open descriptors.
std::pair<int, int> holdings() {
    return {entries("/proc/self/task"), entries("/proc/self/fd")};
}

TEST(AbandonedLogin, IsGivenUpAtTheTimeoutAndEndsWhenTheServerLetsGo) {
    using namespace std::chrono_literals;
    dbtest::LoginSandbox& box = dbtest::loginSandbox();
    const std::pair<int, int> before = holdings();
    const QString connection =
        QStringLiteral("DRIVER={FreeTDS};SERVERNAME=%1;UID=sa;PWD=pw").arg(dbtest::kSilentServer);
    const auto started = std::chrono::steady_clock::now();
    const QString error = dbtest::errorOf([&] { db::logInWithString(connection, 1s); });
    EXPECT_TRUE(error.contains("Login timeout expired")) << error.toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    EXPECT_NE(holdings(), before) << "the server still holds the attempt";

    box.silenceEnds();
    const std::pair<int, int> released = {before.first, before.second - 1}; // less the server's
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (holdings() != released && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(holdings(), released);
}

} // namespace
