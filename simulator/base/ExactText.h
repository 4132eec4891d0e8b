#pragma once

// The text of a numeric(p,s) value. Such values live in SQLite as integers
// or doubles; shown with their column's scale, the double nearest 99.99 reads
// "99.99" again, the same in every client.

#include "simulator/base/SimValues.h"

#include <optional>
#include <string>

namespace sim {

// Rounded to `scale` decimals: "-3.10", "0.50", "12". Nullopt for a value
// that is not a finite number.
std::optional<std::string> exactText(const SimValue& value, int scale);

} // namespace sim
