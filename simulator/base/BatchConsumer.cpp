/*
 * Defaults for the optional hooks: exact column types are ignored and no batch is ever stopped.
 */
#include "simulator/base/BatchConsumer.h"

namespace sim {

void SimBatchConsumer::exactColumns(const std::vector<SimExactType>&) {}

bool SimBatchConsumer::stopRequested() {
    return false;
}

} // namespace sim
