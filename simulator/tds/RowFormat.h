#pragma once

// How a result's columns travel: each engine kind gets a nullable TDS 5.0
// type, sized from the rows in hand when the format goes out. A result read
// whole before its format declares its widest values, as a table's columns
// would; a longer one declares the widest short type its first rows fit. A
// later text longer than that is cut to it, as a server cuts long values for
// a client without wide columns, and a later integer past 32 bits in a
// column the first rows made int stops the statement with the server's
// overflow error.

#include "simulator/SimServer.h"
#include "simulator/tds/WireBytes.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tds {

enum class WireType : std::uint8_t {
    IntN = 0x26,
    FloatN = 0x6D,
    VarChar = 0x27,
    LongChar = 0xAF,
    DateTimeN = 0x6F,
    NumN = 0x6C,
    VarBinary = 0x25,
    LongBinary = 0xE1,
};

struct WireColumn {
    std::string name;
    WireType type = WireType::VarChar;
    std::uint32_t maxLength = 0;
    std::uint8_t precision = 0; // NumN only
    std::uint8_t scale = 0;
};

using Rows = std::deque<std::vector<sim::SimValue>>;

// `complete`: the rows are the whole result. `exact`, when not empty, holds
// one entry per column: a numeric(p,s) column travels as TDS numeric.
std::vector<WireColumn> chooseFormat(const std::vector<std::string>& names,
                                     const std::vector<sim::SimValue::Kind>& kinds,
                                     const Rows& rows, bool complete,
                                     const std::vector<sim::SimExactType>& exact = {});
// ROWFMT; throws sim::SimError when the columns do not fit its u16 length.
void writeRowFormat(ByteWriter& out, const std::vector<WireColumn>& columns);
// ROW; throws sim::SimError when a value cannot take its column's type.
void writeRow(ByteWriter& out, const std::vector<WireColumn>& columns,
              const std::vector<sim::SimValue>& values);

} // namespace tds
