#pragma once

// A select's rows as SQLite steps them, for a reader that takes them one at a
// time. A column whose kind the statement leaves open takes the kind of its
// first value: the first rows are read ahead until every such column has one
// or kDescribeRows rows are in hand, so the columns are known before any row.

#include "simulator/sql/Translator.h"
#include "simulator/store/Sqlite.h"

#include <cstdint>
#include <deque>

namespace sim {

class ResultStream {
public:
    static constexpr std::size_t kDescribeRows = 64;

    // Throws the row limit's error once a result grows past RunawayGuard::kRowLimit.
    explicit ResultStream(SqliteStatement statement, const std::vector<ColumnInfo>& columns);

    const std::vector<std::string>& names() const { return names_; }
    const std::vector<SimValue::Kind>& kinds() const { return kinds_; }
    const std::vector<SimExactType>& exactTypes() const { return exact_; }
    bool hasExactColumns() const;
    // The next row into `row`, or false after the last one.
    bool next(std::vector<SimValue>& row);
    std::int64_t rowsRead() const { return rowsRead_; }

private:
    bool step(std::vector<SimValue>& row);
    void describeFromRowsAhead();

    SqliteStatement statement_;
    std::vector<std::string> names_;
    std::vector<SimValue::Kind> declared_;
    std::vector<SimValue::Kind> kinds_;
    std::vector<SimExactType> exact_;
    std::deque<std::vector<SimValue>> ahead_;
    bool ended_ = false;
    std::int64_t rowsRead_ = 0;
};

} // namespace sim
