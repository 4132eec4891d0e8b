#pragma once

#include <QDateTime>

// The one source of "now" for log stamps and elapsed-time texts, so tests can pin it.
namespace toolkit {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime Now() const override;
};

} // namespace toolkit
