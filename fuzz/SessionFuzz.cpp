// Whole batches through one connection to the simulated server, as a client
// sends them: "go" lines split the input into batches that run one after
// another on the same session, server commands (sp_configure, kill, dbcc,
// sp_showplan) and the live monitoring tables included. Each batch may end only
// in rows or a server error: any other exception, a crash, a sanitizer report
// or a hang is a finding. The server's clock moves 1.5 s a batch from a fixed
// moment, so a finding replays the same way.

#include "simulator/SimServer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> batchesOf(std::string_view input) {
    std::vector<std::string_view> batches;
    for (;;) {
        const std::size_t go = input.find("\ngo\n");
        batches.push_back(input.substr(0, go));
        if (go == std::string_view::npos)
            return batches;
        input.remove_prefix(go + 4);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;
    const system_clock::time_point start = system_clock::time_point(seconds(1765440000));
    std::int64_t batch = 0;
    auto session = sim::SimSession::open("sim::memory:", "sa", "",
                                         [&] { return start + milliseconds(1500) * batch; });
    for (std::string_view text : batchesOf({reinterpret_cast<const char*>(data), size})) {
        ++batch;
        session->execute(std::string(text));
    }
    return 0;
}
