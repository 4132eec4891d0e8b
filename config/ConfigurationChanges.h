#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace toolkit {
class StringGrid;
}

// Writing the configured values that the user changed in the configuration
// grid back to the server, one procedure call a parameter.
namespace config {

// procedureName @configname = "<name, trimmed, each \" doubled>", @configvalue = <value as typed>
QString updateStatement(const QString& procedureName, const QString& name, const QString& value);

// The value goes into the statement unquoted, so only a decimal integer
// (optionally signed, with blanks around it) may be sent: anything else could
// carry a second command.
bool isWholeNumber(const QString& value);

struct ConfigurationUpdateHooks {
    std::function<void(const QString& statement)> execute; // throws when the server refuses it
    std::function<void(int row, const QString& statement)> sent;
};

struct ConfigurationUpdateOutcome {
    QString lastStatement;        // the last statement built, sent or not
    std::optional<QString> error; // what stopped the update at lastStatement
};

// Sends a statement for every data row whose configured value text differs
// from its run value text (exact comparison), in row order. The first row that
// fails, refused by the server or here for a value that is not a whole number,
// ends the update: the rows after it are not sent.
ConfigurationUpdateOutcome sendConfigurationChanges(const toolkit::StringGrid& grid,
                                                    const QString& procedureName,
                                                    const ConfigurationUpdateHooks& hooks);

} // namespace config
