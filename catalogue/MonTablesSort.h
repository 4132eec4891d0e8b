#pragma once

#include <QString>
#include <array>

namespace toolkit {
class StringGrid;
}

// How the four buttons over the table list sort it. Each button keeps its own
// tag, 1 or 2, which says what its next press does and alternates with every press.
namespace catalogue {

struct ServerSortStep {
    QString direction; // "ASC" or "DESC"
    int nextTag;
};

// Tag 1 sorts ascending, any other tag descending; the tag then flips.
ServerSortStep serverSortStep(int tag);

struct GroupSortStep {
    QString first; // the "Is Conf." value whose rows come first
    QString second;
    int nextTag;
};

// Tag 1 puts "NO" rows first, any other tag "YES" rows; the tag then flips.
GroupSortStep groupSortStep(int tag);

// Reorders the data rows (all cells of a row together): first the rows whose
// column col holds exactly first, then those holding exactly second, each
// group in its present order. A row holding neither is dropped and the rows
// left over at the bottom become blank; the row count stays.
void groupRowsByValue(toolkit::StringGrid& grid, int col, const QString& first,
                      const QString& second);

struct ButtonPlace {
    int left;
    int width;
    bool operator==(const ButtonPlace&) const = default;
};

// The four buttons laid side by side over the grid's columns: the first keeps
// its left edge and is two pixels wider than its column, the others one pixel.
std::array<ButtonPlace, 4> sortButtonPlaces(int firstLeft, const std::array<int, 4>& colWidths);

} // namespace catalogue
