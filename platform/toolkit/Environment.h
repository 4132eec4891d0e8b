#pragma once

#include <QString>

// Where the program keeps its files on this platform.
namespace toolkit {

// The temporary directory is shared with the simulated server: sim::temporaryDirectory().

// The program file's path with a four-character extension such as ".exe"
// removed; a name without one is kept whole. Markers and templates hang off it.
QString programFileStem(const QString& programFile);

// The user's own folder for the program's files: $XDG_DATA_HOME/farrowdale, or
// ~/.local/share/farrowdale, created with mode 0700 when missing.
QString userDataDirectory();

// The path that the files named after the program (template, fixed SQL file,
// exit marker) hang off: the program file itself while its folder is
// writable, as it is for a program built or unpacked by its user; otherwise,
// as for a program installed where the user cannot write, the same file name
// in the user's data directory.
QString sideFilesProgramFile(const QString& programFile, bool programFolderWritable,
                             const QString& dataDirectory);
QString sideFilesProgramFile(const QString& programFile);

// The same rule for a file kept in a folder, such as the server list in the
// current directory: the folder while it is writable, else the data directory.
QString writableFileIn(const QString& folder, const QString& fileName);

bool isWritableFolder(const QString& folder);

} // namespace toolkit
