#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace db {
class AdoQuery;
}
namespace toolkit {
class StringGrid;
}

// The configuration grid: one title row, then one parameter a row.
namespace config {

struct ConfigurationColumn {
    QString title;
    QString field; // the query column that fills it
};

// The grid's columns, left to right. The query selects them in another order,
// so each is read by its field name.
const std::array<ConfigurationColumn, 6>& configurationColumns();

inline constexpr int kNameCol = 0;
inline constexpr int kConfValueCol = 3;
inline constexpr int kRunValueCol = 4;

// Data rows are counted in 16 bits: a longer result stops at this row.
inline constexpr int kMaxConfigurationRows = 32767;

// Lays the grid out afresh (the titles and one blank data row) and copies the
// open query's rows into it from row 1. A field that cannot be read throws and
// leaves the cells written before it.
void fillConfigurationGrid(db::AdoQuery& query, toolkit::StringGrid& grid);

// One Log tab line per data row: the name, " = ", the configured value.
QStringList configurationLogLines(const toolkit::StringGrid& grid);

} // namespace config
