/*
 * Reads the simulator server's command line into a ServerOptions, starting from that struct's
 * defaults. Each option other than --help takes the next argument as its value, and --listen's
 * address must pass the listener's loopback test. An unknown option, a missing value or an
 * out-of-range number throws std::invalid_argument naming the offending text. serverUsage supplies
 * the text printed after such an error or for --help.
 */
#include "simulator/tds/ServerOptions.h"

#include "simulator/tds/TdsListener.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace tds {

namespace {

int number(const std::string& text, int low, int high, const std::string& what) {
    int value = 0;
    // The whole text must parse and fall within the inclusive range, so "12x", "" and "70000" as a
    // port are all refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument("not a " + what + ": '" + text + "'");
    return value;
}

// "127.0.0.1:PORT", "[::1]:PORT" or ":PORT" (the default address).
void readListen(const std::string& text, ServerOptions& options) {
    // Splitting at the last colon lets an IPv6 address keep its own colons: "[::1]:5000" gives
    // "[::1]" and "5000".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        throw std::invalid_argument("--listen takes ADDRESS:PORT, not '" + text + "'");
    std::string address = text.substr(0, colon);
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    // ":PORT" keeps the default address, and the loopback test still runs on whichever address
    // results.
    if (!address.empty())
        options.address = address;
    if (!isLoopback(options.address))
        throw std::invalid_argument("the server listens on a loopback address only, not '" +
                                    options.address + "'");
    // Port 0 is accepted; it asks the listener for any free port.
    options.port = number(text.substr(colon + 1), 0, 65535, "port");
}

} // namespace

ServerOptions parseServerOptions(const std::vector<std::string>& arguments) {
    ServerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // Every option past this point needs a value, so a trailing option with nothing after it
        // is refused here.
        if (i + 1 >= arguments.size())
            throw std::invalid_argument("unknown option or missing value: '" + option + "'");
        const std::string& value = arguments[++i];
        if (option == "--listen")
            readListen(value, options);
        else if (option == "--state")
            options.dataSource = "sim:" + std::filesystem::absolute(value).string();
        else if (option == "--max-sessions")
            options.maxSessions = std::size_t(number(value, 1, 10000, "session count"));
        else
            throw std::invalid_argument("unknown option: '" + option + "'");
    }
    return options;
}

std::string serverUsage() {
    return "usage: farrowdale-simserver [--listen ADDRESS:PORT] [--state FILE] "
           "[--max-sessions N]\n"
           "Serves the simulated ASE server over TDS 5.0 on a loopback address (default "
           "127.0.0.1, port 0: a free one,\nprinted at start). FILE holds the server's state "
           "(default: simserver.asesim in the private temporary\ndirectory). SIGTERM or SIGINT "
           "stops it.\n";
}

} // namespace tds
