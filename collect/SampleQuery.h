#pragma once

#include <QStringList>

namespace db {
class AdoQuery;
}
namespace toolkit {
class StringGrid;
class Pump;
} // namespace toolkit

namespace collect {

// One sample, run as "E&xecute" runs the SQL window with "Sum Result&s" and
// "O&ne Title" ticked: "/**/" and the statement lines as one batch, its first
// result placed from the grid's next free row. The grid starts as one empty
// row, as wide as the widest result so far, so the titles land in row 0 and
// the data below them. Returns the number of data rows. Throws the database
// layer's error.
int runSample(db::AdoQuery& query, const QStringList& statementLines, toolkit::StringGrid& grid,
              toolkit::Pump& pump);

} // namespace collect
