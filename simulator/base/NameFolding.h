#pragma once

// Names of databases, procedures, options and functions compare without regard
// to the letters' case, A to Z only, as the server's default sort order does.

#include <string>
#include <string_view>

namespace sim {

bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);

} // namespace sim
