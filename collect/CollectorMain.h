#pragma once

#include <QStringList>

namespace collect {

// The collector as a program: reads the options, the SQL file and the
// password, then samples until the count is reached or it is told to stop.
// Returns the exit status: 2 when the arguments are wrong (unknown option, a
// missing or unusable SQL file, password file or results folder), else 0,
// however many samples failed. Reports go to standard error.
int collectorMain(const QStringList& arguments, const QString& programFile);

} // namespace collect
