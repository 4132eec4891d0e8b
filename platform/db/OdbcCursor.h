#pragma once

// The rows of one ODBC result. Each fetch reads the whole row with SQLGetData,
// in column order, long values piece by piece; floats, dates and times come as
// such, everything else (integers too) as the driver's text read by setDriverText.

#include "platform/db/Driver.h"
#include "platform/db/OdbcHandle.h"

#include <array>
#include <memory>
#include <vector>

namespace db {

class OdbcCursor : public Cursor {
public:
    // Takes a statement that stands on a result with columns.
    explicit OdbcCursor(std::unique_ptr<OdbcHandle> statement);

    QStringList columnNames() const override { return names_; }
    bool fetch() override;
    const Value& value(int column) const override { return row_.at(column); }

private:
    // Reads the current row's value of a column into `value`, the column's value of the row before.
    void readValue(SQLUSMALLINT column, SQLSMALLINT sqlType, Value& value);
    // The value's bytes, valid until the next read: most values fit the first
    // piece and are read where they lie, a longer one is gathered piece by piece.
    QByteArrayView readPieces(SQLUSMALLINT column, SQLSMALLINT cType, bool& isNull);

    std::unique_ptr<OdbcHandle> statement_;
    QStringList names_;
    std::vector<SQLSMALLINT> types_;
    std::vector<Value> row_;
    std::array<char, 256> firstPiece_;
    QByteArray longValue_;
};

} // namespace db
