#include "platform/toolkit/Pump.h"

#include <QCoreApplication>

namespace toolkit {

Pump::Pump() {
    sinceLastPump_.start();
}

bool Pump::Due() const {
    return sinceLastPump_.elapsed() >= kSliceMs;
}

bool Pump::Tick() {
    if (!Due())
        return false;
    Now();
    return true;
}

void Pump::Now() {
    QCoreApplication::processEvents();
    Restart();
}

void Pump::Restart() {
    sinceLastPump_.restart();
}

} // namespace toolkit
