#include "simulator/system/CounterColumns.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sim {

namespace {

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Columns that describe rather than count: they keep their value over time.
bool isSteady(std::string_view name) {
    static constexpr std::array<std::string_view, 20> parts{
        "Number",  "Size",   "KB",         "Degree",     "Sequence", "Level",      "Threshold",
        "Percent", "Slot",   "HWM",        "Quantity",   "Priority", "Configured", "Precision",
        "Scale",   "Length", "Indicators", "Partitions", "Pools",    "Max"};
    if (endsWith(name, "ID") || endsWith(name, "Id") || name == "Engine")
        return true;
    return std::any_of(parts.begin(), parts.end(),
                       [name](std::string_view part) { return contains(name, part); });
}

// Yes/no columns of state: a healthy server has them at 0.
bool isFlag(std::string_view name) {
    return contains(name, "InProgress") || contains(name, "Failed") || contains(name, "Full") ||
           name == "CheckPoints" || name == "DiagnosticDumps" || name == "RelaxedReplacement";
}

// Columns that say how much there is now, not how much there has been.
bool isGauge(const MonTableDef& table, std::string_view name) {
    static constexpr std::array<std::string_view, 18> names{
        "Connections",         "SecondsConnected",
        "SecondsWaiting",      "NumChildren",
        "DaysRunning",         "SuspendedProcesses",
        "ThreadsActive",       "ActiveSlots",
        "LocksHeld",           "PagesTouched",
        "ProcessesAccessing",  "Active",
        "NumStatements",       "AvgLIO",
        "AvgElapsedTime",      "TotalWorkerThreads",
        "ProcessesAffinitied", "JVMs"};
    // A lock's wait is the wait going on now.
    if (table.name == "monLocks" && name == "WaitTime")
        return true;
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

ColumnRole columnRole(const MonTableDef& table, const ColumnDef& column) {
    if (column.type != 'I')
        return ColumnRole::Other;
    if (isFlag(column.name))
        return ColumnRole::Flag;
    if (isSteady(column.name))
        return ColumnRole::Steady;
    if (isGauge(table, column.name))
        return ColumnRole::Gauge;
    // A pipe row's figures belong to one statement or event, not to the server's life.
    return table.pipe ? ColumnRole::Other : ColumnRole::Counter;
}

std::int64_t columnIndicators(const MonTableDef& table, const ColumnDef& column) {
    return columnRole(table, column) == ColumnRole::Counter ? kCumulativeIndicator : 0;
}

std::int64_t wrappedCounter(std::int64_t count) {
    return count % kCounterModulus;
}

} // namespace sim
