/*
 * Holds the decisions behind the sort buttons that need no widgets: which direction or group order
 * a tag means and which tag follows it, the in-place regrouping of the grid by one column, and
 * where each button sits. Callers read the tag, apply the step and store nextTag.
 */
#include "catalogue/MonTablesSort.h"

#include "platform/toolkit/StringGrid.h"

#include <algorithm>
#include <vector>

namespace catalogue {

ServerSortStep serverSortStep(int tag) {
    if (tag == 1)
        return {QStringLiteral("ASC"), 2};
    return {QStringLiteral("DESC"), 1};
}

GroupSortStep groupSortStep(int tag) {
    if (tag == 1)
        return {QStringLiteral("NO"), QStringLiteral("YES"), 2};
    return {QStringLiteral("YES"), QStringLiteral("NO"), 1};
}

void groupRowsByValue(toolkit::StringGrid& grid, int col, const QString& first,
                      const QString& second) {
    const int rows = grid.RowCount();
    const int cols = grid.ColCount();
    std::vector<std::vector<QString>> grouped;
    for (const QString& value : {first, second})
        for (int r = 1; r < rows; ++r)
            if (grid.Cells(col, r) == value) {
                std::vector<QString>& cells = grouped.emplace_back(std::size_t(cols));
                for (int c = 0; c < cols; ++c)
                    cells[std::size_t(c)] = grid.Cells(c, r);
            }
    // Padding with blank rows keeps one entry for each data row. For example, 5 grid rows with 3
    // matching give 4 entries, the last one blank.
    grouped.resize(std::size_t(std::max(rows - 1, 0)), std::vector<QString>(std::size_t(cols)));
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.SetCells(c, r, grouped[std::size_t(r - 1)][std::size_t(c)]);
}

std::array<ButtonPlace, 4> sortButtonPlaces(int firstLeft, const std::array<int, 4>& colWidths) {
    std::array<ButtonPlace, 4> places{};
    int left = firstLeft;
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = {left, colWidths[i] + (i == 0 ? 2 : 1)};
        left += places[i].width;
    }
    return places;
}

} // namespace catalogue
