#pragma once

// A clock that tells the time it is set to, so log stamps and elapsed times can be pinned.

#include "platform/toolkit/Clock.h"

namespace toolkit {

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime now = {});
    QDateTime Now() const override;
    void Set(const QDateTime& now);

private:
    QDateTime now_;
};

} // namespace toolkit
