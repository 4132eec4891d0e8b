/*
 * Searches the configuration names below the grid's current row for the trimmed, upper-cased
 * search text, reporting each row it visits through onRow.
 */
#include "config/ConfigurationSearch.h"

#include "config/ConfigurationGrid.h"
#include "platform/toolkit/StringGrid.h"
#include "platform/toolkit/TextRules.h"

namespace config {

std::optional<int> findConfiguration(const toolkit::StringGrid& grid, const QString& findText,
                                     const std::function<void(int row)>& onRow) {
    const QString wanted = toolkit::upperAZ(toolkit::trimText(findText));
    // The search starts below the current row, so the current row itself is never matched.
    for (int r = grid.Row() + 1; r < grid.RowCount(); ++r) {
        onRow(r);
        // An empty search text still walks every remaining row through onRow, then returns
        // nothing.
        if (!wanted.isEmpty() && toolkit::upperAZ(grid.Cells(kNameCol, r)).contains(wanted))
            return r;
    }
    return std::nullopt;
}

} // namespace config
