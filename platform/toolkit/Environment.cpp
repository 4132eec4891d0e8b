/*
 * Decides where the program's side files and user data go. They stay beside the program while its
 * folder is writable, and otherwise go to a per-user data folder created on first use.
 */
#include "platform/toolkit/Environment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

QString programFileStem(const QString& programFile) {
    const QString name = QFileInfo(programFile).fileName();
    // The size above 4 keeps a bare ".exe" whole. "tool.exe" becomes "tool", and "tool.gz" stays
    // as it is.
    if (name.size() > 4 && name[name.size() - 4] == u'.')
        return programFile.left(programFile.size() - 4);
    return programFile;
}

QString userDataDirectory() {
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/farrowdale";
    // Permissions are set only on a folder created here; an existing folder is left as it is.
    if (!QFileInfo::exists(dir) && QDir().mkpath(dir))
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

bool isWritableFolder(const QString& folder) {
    // Creating a file inside a folder needs both write and search permission on it.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString sideFilesProgramFile(const QString& programFile, bool programFolderWritable,
                             const QString& dataDirectory) {
    if (programFolderWritable)
        return programFile;
    return dataDirectory + u'/' + QFileInfo(programFile).fileName();
}

QString sideFilesProgramFile(const QString& programFile) {
    if (isWritableFolder(QFileInfo(programFile).absolutePath()))
        return programFile;
    // The program's folder is not writable, so the same file name goes in the data folder.
    return sideFilesProgramFile(programFile, false, userDataDirectory());
}

QString writableFileIn(const QString& folder, const QString& fileName) {
    if (isWritableFolder(folder))
        return QDir(folder).filePath(fileName);
    return QDir(userDataDirectory()).filePath(fileName);
}

} // namespace toolkit
