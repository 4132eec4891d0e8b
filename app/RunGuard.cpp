/*
 * Sets the referenced flag on construction and clears it on destruction.
 */
#include "app/RunGuard.h"

RunGuard::RunGuard(bool& running) : running_(running) {
    running_ = true;
}

RunGuard::~RunGuard() {
    running_ = false;
}
