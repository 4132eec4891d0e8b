// farrowdale-simserver as a program: its command line, the port it prints,
// a clean stop on SIGTERM and SIGINT, and no file written but its state.

#include "simulator/tds/ServerOptions.h"
#include "tests/simulator/tds/RawTdsClient.h"
#include "tests/support/SimTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The program running in the background, its first line of output read.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& arguments) {
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            // Runs the program with the test's arguments, its standard output sent into the pipe.
            // If execv fails, the child exits with 127.
            std::vector<char*> argv{const_cast<char*>(FARROWDALE_SIMSERVER_PROGRAM)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent closes its copy of the write end, so fgets sees end of file if the child
        // exits without printing. fgets blocks until the first line arrives or the pipe closes.
        output_ = ::fdopen(out[0], "r");
        char line[256] = {};
        if (std::fgets(line, sizeof line, output_))
            firstLine_ = line;
    }
    ~ServerProcess() {
        // A child that was never reaped through stopWith is killed and waited for, so no process
        // outlives the test.
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_)
            std::fclose(output_);
    }
    const std::string& firstLine() const { return firstLine_; }
    int port() const { return std::stoi(firstLine_.substr(firstLine_.rfind(':') + 1)); }
    // Sends `signal` and returns the exit status, or -1 when the program had to be killed.
    int stopWith(int signal) {
        ::kill(pid_, signal);
        // Waits up to 200 × 50 ms, about ten seconds. A child ended by a signal, or one still
        // running, gives -1.
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                waited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(50000);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    std::string firstLine_;
    bool waited_ = false;
};

} // namespace

TEST(SimServerOptions, ReadsTheCommandLine) {
    const tds::ServerOptions options = tds::parseServerOptions(
        {"--listen", "127.0.0.2:1500", "--state", "/tmp/x.asesim", "--max-sessions", "5"});
    EXPECT_EQ(options.address, "127.0.0.2");
    EXPECT_EQ(options.port, 1500);
    // The state path comes back with a "sim:" prefix.
    EXPECT_EQ(options.dataSource, "sim:/tmp/x.asesim");
    EXPECT_EQ(options.maxSessions, 5u);
    EXPECT_EQ(tds::parseServerOptions({"--listen", "[::1]:0"}).address, "::1");
    EXPECT_EQ(tds::parseServerOptions({"--listen", ":7"}).address, "127.0.0.1");
    // Each bad command line must throw invalid_argument: an address that is not loopback, a port
    // above 65535, a missing port or value, zero sessions, or an unknown option.
    for (const std::vector<std::string>& wrong :
         std::vector<std::vector<std::string>>{{"--listen", "0.0.0.0:1500"},
                                               {"--listen", "10.1.2.3:1500"},
                                               {"--listen", "127.0.0.1:70000"},
                                               {"--listen", "127.0.0.1"},
                                               {"--state"},
                                               {"--max-sessions", "0"},
                                               {"--port", "5"}})
        EXPECT_THROW(tds::parseServerOptions(wrong), std::invalid_argument) << wrong[0];
}

TEST(SimServerProgram, ServesUntilASignalAndWritesOnlyItsState) {
    for (const int signal : {SIGTERM, SIGINT}) {
        simtest::ScratchDirectory scratch;
        const std::string state = scratch.file("state.asesim");
        // Port 0 lets the program pick a free port, which the printed first line reports.
        ServerProcess server({"--listen", "127.0.0.1:0", "--state", state});
        ASSERT_EQ(server.firstLine().rfind("listening on 127.0.0.1:", 0), 0u) << server.firstLine();
        tdstest::RawTdsClient client(server.port());
        ASSERT_TRUE(client.logIn().loginAccepted);
        EXPECT_EQ(client.query("select 8 as eight").rows,
                  (std::vector<std::vector<std::string>>{{"8"}}));
        // The signal must give a normal exit with status 0, and the client then sees the
        // connection closed.
        EXPECT_EQ(server.stopWith(signal), 0);
        EXPECT_TRUE(client.closedByServer(5s));
        // Every file left in the scratch directory must have a name starting with "state.asesim".
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            EXPECT_EQ(entry.path().filename().string().rfind("state.asesim", 0), 0u)
                << entry.path();
    }
}

TEST(SimServerProgram, RefusesAnAddressBeyondLoopback) {
    ServerProcess server({"--listen", "0.0.0.0:0"});
    EXPECT_EQ(server.firstLine(), "");
    // Signal 0 delivers nothing, so stopWith only waits. The program must exit by itself with
    // status 2 and print no first line.
    EXPECT_EQ(server.stopWith(0), 2);
}
