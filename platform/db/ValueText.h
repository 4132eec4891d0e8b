#pragma once

// How a cell reads as text: NULL is empty, a date-time follows the process's
// short date and long time formats with the time left out at exactly midnight,
// a date-only value is the date alone, numbers are the shortest text that reads
// back, binary is "0x" and upper-case hex digits.

#include "platform/db/Value.h"

namespace toolkit {
class PackedRow;
}

namespace db {

QString valueText(const Value& value);

// Adds valueText(value) to a grid row under construction as its next cell.
// Numbers and binary go straight to the row's bytes, without a QString between.
void appendValueCell(const Value& value, toolkit::PackedRow& row);

} // namespace db
