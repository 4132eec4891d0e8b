/*
 * Finds the exit-marker path for a program file and tests whether it exists as a file.
 */
#include "app/ExitMarker.h"

#include "platform/toolkit/Environment.h"

#include <QFileInfo>

namespace app {

QString exitMarkerFile(const QString& programFile) {
    return toolkit::programFileStem(toolkit::sideFilesProgramFile(programFile)) +
           QStringLiteral(".out");
}

bool exitMarkerPresent(const QString& programFile) {
    // A directory of that name does not count.
    return QFileInfo(exitMarkerFile(programFile)).isFile();
}

} // namespace app
