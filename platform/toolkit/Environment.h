#pragma once

#include <QString>

// Where the program keeps its files on this platform.
namespace toolkit {

// The temporary directory is shared with the simulated server: sim::temporaryDirectory().

// The program file's path with a four-character extension such as ".exe"
// removed; a name without one is kept whole. Markers and templates hang off it.
QString programFileStem(const QString& programFile);

} // namespace toolkit
