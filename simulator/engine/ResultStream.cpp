/*
 * The read-ahead rows wait in ahead_, and next hands them out before it steps the statement again.
 * step is the only place where rows are counted against the row limit and converted, so rows read
 * for description count toward that limit too.
 */
#include "simulator/engine/ResultStream.h"

#include "simulator/base/EngineErrors.h"
#include "simulator/engine/RunawayGuard.h"
#include "simulator/store/SqliteValues.h"

#include <algorithm>

namespace sim {

ResultStream::ResultStream(SqliteStatement statement, const std::vector<ColumnInfo>& columns)
    : statement_(std::move(statement)) {
    for (const ColumnInfo& column : columns) {
        names_.push_back(column.name);
        declared_.push_back(column.kind);
        exact_.push_back(column.exact);
    }
    kinds_ = declared_;
    describeFromRowsAhead();
}

void ResultStream::describeFromRowsAhead() {
    const auto undescribed = [this] {
        return std::find(kinds_.begin(), kinds_.end(), SimValue::Kind::Null) != kinds_.end();
    };
    std::vector<SimValue> row;
    // The loop ends at the first of three things: no open column is left, kDescribeRows rows are
    // buffered, or the statement is done. A column that is NULL in every buffered row keeps
    // Kind::Null.
    while (undescribed() && ahead_.size() < kDescribeRows && step(row)) {
        for (std::size_t c = 0; c < kinds_.size(); ++c)
            if (kinds_[c] == SimValue::Kind::Null)
                kinds_[c] = row[c].kind;
        ahead_.push_back(std::move(row));
    }
}

bool ResultStream::hasExactColumns() const {
    return std::any_of(exact_.begin(), exact_.end(),
                       [](const SimExactType& type) { return type.precision > 0; });
}

bool ResultStream::step(std::vector<SimValue>& row) {
    if (ended_ || !statement_.step()) {
        ended_ = true;
        return false;
    }
    // The check runs before the count, so row 250000 is read normally and the step that would give
    // row 250001 throws.
    if (std::size_t(rowsRead_) == RunawayGuard::kRowLimit)
        throw errors::resultTooLarge(RunawayGuard::kRowLimit);
    ++rowsRead_;
    // Values are read by their declared kinds. The kinds found from read-ahead rows change only
    // what kinds() reports.
    row.resize(declared_.size());
    for (std::size_t i = 0; i < declared_.size(); ++i)
        row[i] = readValue(statement_, int(i), declared_[i]);
    return true;
}

bool ResultStream::next(std::vector<SimValue>& row) {
    if (ahead_.empty())
        return step(row);
    row = std::move(ahead_.front());
    ahead_.pop_front();
    return true;
}

} // namespace sim
