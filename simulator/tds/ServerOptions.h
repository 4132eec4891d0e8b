#pragma once

// The command line of farrowdale-simserver:
//   farrowdale-simserver [--listen ADDRESS:PORT] [--state FILE] [--max-sessions N]

#include <optional>
#include <string>
#include <vector>

namespace tds {

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 0;
    std::string dataSource = "sim:simserver";
    std::size_t maxSessions = 64;
    bool help = false;
};

// Throws std::invalid_argument with the reason for a command line it cannot take.
ServerOptions parseServerOptions(const std::vector<std::string>& arguments);
std::string serverUsage();

} // namespace tds
