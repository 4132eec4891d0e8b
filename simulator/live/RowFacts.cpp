/*
 * Turns RowFacts into a row of SimValues, one per column of a monitoring table, and provides the
 * value builders the rest of the simulator uses. fillRow takes a column's value from facts.values
 * when present and otherwise calls invented. invented derives the value from a hash of the row
 * seed and the column name, so one row and column always start from the same number. Counters then
 * scale with the time since facts.startMs, and gauges change with each ten-second window.
 */
#include "simulator/live/RowFacts.h"

#include "simulator/base/TimeText.h"
#include "simulator/system/CounterColumns.h"

#include <algorithm>
#include <string_view>

namespace sim {

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The first matching word decides, so e.g. "BytesRead" gets 900 from the Bytes test, not 120 from
// Reads.
double growthPerSecond(std::string_view name) {
    if (contains(name, "Bytes"))
        return 900.0;
    if (contains(name, "Time"))
        return 40.0;
    if (contains(name, "Reads") || contains(name, "Searches") || contains(name, "Requests"))
        return 120.0;
    if (contains(name, "Packets") || contains(name, "Writes") || contains(name, "Switches"))
        return 25.0;
    return 3.0;
}

// What the thing has counted since it began, at a pace set by the column's name.
std::int64_t grownCount(const ColumnDef& column, const RowFacts& facts, std::uint64_t hash,
                        std::int64_t nowMs) {
    // A startMs in the future counts as age 0. e.g. a "PhysicalReads" column 60 s old, activity 1,
    // hash 250: rate 120 * 1 * (0.5 + 0.5) = 120, giving 7200 + 250 % 7 = 7205.
    const double ageSeconds = std::max<std::int64_t>(0, nowMs - facts.startMs) / 1000.0;
    const double rate =
        growthPerSecond(column.name) * facts.activity * (0.5 + double(hash % 100) / 100.0);
    return std::int64_t(rate * ageSeconds) + std::int64_t(hash % 7);
}

SimValue invented(const MonTableDef& table, const ColumnDef& column, const RowFacts& facts,
                  std::int64_t nowMs) {
    const std::uint64_t hash = mix(facts.seed, std::hash<std::string>{}(column.name));
    // Dates, strings and floats are settled by column type first; only the remaining types reach
    // columnRole.
    switch (column.type) {
    case 'D':
        return timeValue(facts.startMs);
    case 'S':
        return textValue(column.name == "Status" ? "online" : "");
    case 'F':
        // Real values run from 0.0 to 99.9 in steps of 0.1.
        return SimValue{SimValue::Kind::Real, 0, double(hash % 1000) / 10.0, {}, {}};
    default:
        break;
    }
    switch (columnRole(table, column)) {
    case ColumnRole::Flag:
        return integerValue(0);
    case ColumnRole::Steady:
        return integerValue(std::int64_t(1 + hash % 512));
    case ColumnRole::Gauge:
        // Drifts from one ten-second spell to the next.
        return integerValue(std::int64_t(mix(hash, std::uint64_t(nowMs / 10000)) % 40));
    case ColumnRole::Counter:
        return integerValue(wrappedCounter(grownCount(column, facts, hash, nowMs)));
    case ColumnRole::Other:
        break;
    }
    // Columns of role Other grow like counters but are returned unwrapped.
    return integerValue(grownCount(column, facts, hash, nowMs));
}

} // namespace

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a + 0x9e3779b97f4a7c15ULL * (b + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

SimValue integerValue(std::int64_t value) {
    SimValue v;
    v.kind = SimValue::Kind::Integer;
    v.integer = value;
    return v;
}

SimValue textValue(std::string text) {
    SimValue v;
    v.kind = SimValue::Kind::Text;
    v.text = std::move(text);
    return v;
}

SimValue timeValue(std::int64_t millisecondsSinceEpoch) {
    SimValue v;
    v.kind = SimValue::Kind::DateTime;
    v.text = timestampText(millisecondsSinceEpoch);
    return v;
}

SimValue counterValue(double perSecond, std::int64_t sinceMs, std::int64_t nowMs) {
    const double seconds = double(std::max<std::int64_t>(0, nowMs - sinceMs)) / 1000.0;
    return integerValue(wrappedCounter(std::int64_t(perSecond * seconds)));
}

std::vector<SimValue> fillRow(const MonTableDef& table, const RowFacts& facts, std::int64_t nowMs) {
    std::vector<SimValue> row;
    row.reserve(table.columns.size());
    for (const ColumnDef& column : table.columns) {
        const auto known = facts.values.find(column.name);
        // A given value wins over an invented one, and its kind is not checked against the
        // column's type.
        row.push_back(known != facts.values.end() ? known->second
                                                  : invented(table, column, facts, nowMs));
    }
    return row;
}

} // namespace sim
