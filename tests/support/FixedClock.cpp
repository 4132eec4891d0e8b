/*
 * A Clock whose Now returns the value given at construction or by Set.
 */
#include "tests/support/FixedClock.h"

namespace toolkit {

FixedClock::FixedClock(QDateTime now) : now_(std::move(now)) {}

QDateTime FixedClock::Now() const {
    return now_;
}

void FixedClock::Set(const QDateTime& now) {
    now_ = now;
}

} // namespace toolkit
