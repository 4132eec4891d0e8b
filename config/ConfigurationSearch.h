#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace toolkit {
class StringGrid;
}

namespace config {

// Looks for the search text, trimmed and in capitals, in the names of the rows
// below the current one; onRow is told each row as the search enters it.
// Returns the first matching row. A text of blanks only never matches.
std::optional<int> findConfiguration(const toolkit::StringGrid& grid, const QString& findText,
                                     const std::function<void(int row)>& onRow);

} // namespace config
