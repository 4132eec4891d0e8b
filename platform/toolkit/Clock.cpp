/*
 * SystemClock's now is the system's current local date-time.
 */
#include "platform/toolkit/Clock.h"

namespace toolkit {

QDateTime SystemClock::Now() const {
    return QDateTime::currentDateTime();
}

} // namespace toolkit
