#pragma once

#include <QStringList>
#include <functional>

namespace db {
class AdoQuery;
}
namespace toolkit {
class StringGrid;
}

// The two lookup grids (column names with their table counts, and the rows of
// the last lookup): reset to their titles, then filled one result row a grid row.
namespace catalogue {

// The titles of sgAllCols and sgMonColumns, and the query fields that fill them.
const QStringList& columnNameTitles();
const QStringList& columnNameFields();
const QStringList& lookupTitles();
const QStringList& lookupFields();

// Two rows: the titles, and one data row emptied.
void resetGrid(toolkit::StringGrid& grid, const QStringList& titles);

// Copies the open query's rows from row 1 on, field i into column i, growing
// the grid as needed; rowFilled runs after each row. A field that cannot be
// read throws and leaves the rows written so far.
void fillGrid(db::AdoQuery& query, toolkit::StringGrid& grid, const QStringList& fields,
              const std::function<void(int row)>& rowFilled = {});

} // namespace catalogue
