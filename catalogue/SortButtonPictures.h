#pragma once

#include <QIcon>

// The pictures on the buttons over the monitoring table list, drawn here so
// that they need no image files.
namespace catalogue {

// Rows of growing length beside an up and a down arrow: sorts by the column,
// up or down in turn.
QIcon sortByColumnPicture();

// The same with the rows in two colours, one group above the other: groups the
// rows by their "Is Conf." value.
QIcon groupByValuePicture();

} // namespace catalogue
