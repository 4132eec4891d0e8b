#include "simulator/base/ExactText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace sim {

std::optional<std::string> exactText(const SimValue& value, int scale) {
    std::string text;
    bool negative = false;
    if (value.kind == SimValue::Kind::Integer) {
        negative = value.integer < 0;
        const std::uint64_t magnitude =
            negative ? 0 - std::uint64_t(value.integer) : std::uint64_t(value.integer);
        text = std::to_string(magnitude);
        if (scale > 0)
            text += "." + std::string(std::size_t(scale), '0');
    } else if (value.kind == SimValue::Kind::Real && std::isfinite(value.real)) {
        // Fixed notation at the scale: never an exponent, and a value as big
        // as numeric(38,0) holds comes out in all its digits.
        char digits[400];
        const auto end = std::to_chars(digits, digits + sizeof digits, std::fabs(value.real),
                                       std::chars_format::fixed, std::max(scale, 0))
                             .ptr;
        text.assign(digits, end);
        negative = value.real < 0 && text.find_first_not_of("0.") != std::string::npos;
    } else {
        return std::nullopt;
    }
    return negative ? "-" + text : text;
}

} // namespace sim
