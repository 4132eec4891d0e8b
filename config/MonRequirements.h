#pragma once

#include <QString>
#include <QStringList>

namespace toolkit {
class StringList;
}

// Which server configuration parameters each monitoring table needs before
// the server will fill it. A line is "<table>=<parameter>", or "<table>=None"
// for a table that needs nothing; a table needing several has one line each.
namespace config {

// The 55 requirement lines, in the order the window shows them.
const QStringList& monRequirementLines();

// "Required Confs: " followed by the parameters of every line whose key is
// exactly the table name (letter case respected), joined by "; ".
QString requiredConfsText(const QStringList& requirements, const QString& tableName);

// True when the list holds the line "<table>=None", letter case ignored. A
// table the list does not mention needs configuration as far as this says.
bool needsNoConfiguration(const toolkit::StringList& requirements, const QString& tableName);

} // namespace config
