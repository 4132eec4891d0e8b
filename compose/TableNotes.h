#pragma once

#include <QString>
#include <QStringList>

namespace toolkit {
class StringGrid;
}

// The notes the composer shows about the table the user picks.
namespace compose {

// In order: "NOTE! Table <T> <required text>" unless the required-configuration
// text contains "None"; then, for every row of the table list whose name is
// exactly T, "NOTE! Table <T> is stateful!" when its history bit is "1", and
// its description.
QStringList tableNotes(const QString& table, const QString& requiredConfs,
                       const toolkit::StringGrid& monTables);

} // namespace compose
