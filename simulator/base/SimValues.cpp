/*
 * Copies the text into what() before moving the whole message into message_.
 */
#include "simulator/base/SimValues.h"

namespace sim {

SimError::SimError(SimMessage message)
    : std::runtime_error(message.text), message_(std::move(message)) {}

} // namespace sim
