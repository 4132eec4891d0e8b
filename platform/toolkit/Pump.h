#pragma once

#include <QElapsedTimer>

// Runs waiting events inside a long loop. Tick pumps only once a time slice has
// passed since the last pump, so a loop may call it for every row at little cost
// while key presses (Escape) and timer ticks still get through within a moment.
namespace toolkit {

class Pump {
public:
    static constexpr int kSliceMs = 15;

    Pump();
    // Whether the slice has passed since the last pump.
    bool Due() const;
    // Pumps when the slice has passed; returns whether it pumped.
    bool Tick();
    void Now();
    // Counts the slice from now, as a pump would, for a loop that has just drawn
    // what the user must see first: a loop done within a slice then never pumps.
    void Restart();

private:
    QElapsedTimer sinceLastPump_;
};

} // namespace toolkit
