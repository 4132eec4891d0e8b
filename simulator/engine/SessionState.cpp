/*
 * Helpers that every command shares: the session clock and the sa check, informational messages,
 * and the conversion of evaluated arguments to integers or text.
 */
#include "simulator/engine/SessionState.h"

#include "simulator/base/EngineErrors.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/base/TimeText.h"

#include <charconv>
#include <cmath>

namespace sim {

std::int64_t SessionState::nowMs() const {
    return millisecondsSinceEpoch(clock());
}

void SessionState::requireSystemAdministrator() const {
    // The check goes by login name alone. Any other login gets permission denied naming sa_role.
    if (login != "sa")
        throw errors::permissionDenied("sa_role");
}

SimMessage infoMessage(std::string text, int number) {
    // Severity 10 keeps the message out of the error header that the isql report prints only above
    // severity 10.
    return SimMessage{number, 10, 1, 1, std::move(text)};
}

std::int64_t integerArgument(const SimValue& value) {
    switch (value.kind) {
    case SimValue::Kind::Integer:
        return value.integer;
    case SimValue::Kind::Real:
        // Reals are truncated toward zero, and the 9.2e18 bound keeps the cast inside int64.
        // Example: 42.9 gives 42, while NaN or 1e19 falls through to the error.
        if (std::isfinite(value.real) && std::abs(value.real) < 9.2e18)
            return static_cast<std::int64_t>(value.real);
        break;
    case SimValue::Kind::Text: {
        std::int64_t number = 0;
        const char* end = value.text.data() + value.text.size();
        const auto [rest, failure] = std::from_chars(value.text.data(), end, number);
        // The whole text must be the number: "12" gives 12, while " 12", "12x" and "+12" fail.
        if (failure == std::errc() && rest == end)
            return number;
        break;
    }
    default:
        break;
    }
    throw errors::configurationValueNotNumber(textArgument(value));
}

std::string textArgument(const SimValue& value) {
    switch (value.kind) {
    case SimValue::Kind::Null:
        return {};
    case SimValue::Kind::Integer:
        return std::to_string(value.integer);
    case SimValue::Kind::Real: {
        char text[40];
        // %g keeps six significant digits, so 1234567.0 becomes 1.23457e+06.
        std::snprintf(text, sizeof text, "%g", value.real);
        return text;
    }
    case SimValue::Kind::Binary:
        return std::string(value.bytes.begin(), value.bytes.end());
    default:
        return value.text;
    }
}

} // namespace sim
