#pragma once

#include <QString>

namespace app {

// The file whose existence ends the program, window or collector: named after
// the program file without its extension, with ".out" appended, beside the
// program or, when the user cannot write there, in the user's data directory.
QString exitMarkerFile(const QString& programFile);

// Errors while looking count as no marker; the next look tries again.
bool exitMarkerPresent(const QString& programFile);

} // namespace app
