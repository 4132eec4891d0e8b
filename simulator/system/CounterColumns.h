#pragma once

// What the value of a monitoring column means over time, which decides both how
// the live tables fill it and what monTableColumns.Indicators says about it.

#include "simulator/system/Catalogue.h"

#include <cstdint>

namespace sim {

enum class ColumnRole {
    Steady,  // an identifier, size or setting: keeps its value
    Flag,    // a yes/no state, 0 on a healthy server
    Gauge,   // how much there is right now: rises and falls
    Counter, // counts since the thing began: only grows, and wraps at 32 bits
    Other,   // text, dates and the per-statement figures of the pipe tables
};

ColumnRole columnRole(const MonTableDef& table, const ColumnDef& column);

// monTableColumns.Indicators: bit 0 is set for a cumulative counter.
inline constexpr std::int64_t kCumulativeIndicator = 1;
std::int64_t columnIndicators(const MonTableDef& table, const ColumnDef& column);

// A counter of the server is a signed 32-bit integer: past 2,147,483,647 it
// starts again from 0.
inline constexpr std::int64_t kCounterModulus = std::int64_t(1) << 31;
std::int64_t wrappedCounter(std::int64_t count);

} // namespace sim
