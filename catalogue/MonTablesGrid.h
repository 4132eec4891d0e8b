#pragma once

#include <QString>

namespace db {
class AdoQuery;
}
namespace toolkit {
class StringGrid;
class StringList;
} // namespace toolkit

// The monitoring table list: one title row, then one table a row with its
// name, history bit, description and whether it needs configuration.
namespace catalogue {

inline constexpr int kMonTablesRows = 10;
inline constexpr int kIsConfCol = 3;
// Data rows are counted in 16 bits: a longer list stops at this row.
inline constexpr int kMaxMonTablesRows = 32767;

// "NO" when the requirement list holds the line "<table>=None" (letter case
// ignored), "YES" otherwise, also for a table the list does not name.
QString isConfText(const toolkit::StringList& requirements, const QString& tableName);

// Ten rows, the titles, and row 1 emptied; rows 2 to 9 keep what they held,
// since a load writes over them only as far as the server's rows reach.
void prepareMonTablesGrid(toolkit::StringGrid& grid);

// Copies the open query's tables into the grid from row 1, growing it as
// needed. A field that cannot be read throws and leaves the rows written.
void fillMonTablesGrid(db::AdoQuery& query, toolkit::StringGrid& grid,
                       const toolkit::StringList& requirements);

} // namespace catalogue
