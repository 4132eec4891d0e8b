#include "simulator/base/BatchConsumer.h"

namespace sim {

bool SimBatchConsumer::stopRequested() {
    return false;
}

} // namespace sim
