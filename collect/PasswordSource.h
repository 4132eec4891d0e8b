#pragma once

#include <QString>

// Where the collector's password comes from: never the command line, which any
// user can read in the process list.
namespace collect {

inline constexpr char kPasswordVariable[] = "FARROWDALE_PASSWORD";

// The first line of passwordFile when one is named, else the environment
// variable (then removed from the environment, so no child inherits it), else
// empty. Throws std::runtime_error when the file cannot be read or when users
// other than its owner may read or change it.
QString readPassword(const QString& passwordFile);

} // namespace collect
