/*
 * Derives, from the program file path or the temporary directory, the names of the files that hold
 * the SQL window's text. The user variants first pass the program path through
 * sideFilesProgramFile, then apply the same naming rule.
 */
#include "compose/SqlFiles.h"

#include "platform/toolkit/Environment.h"

#include <QFileInfo>

namespace compose {

QString templateFileName(const QString& programFile) {
    return toolkit::programFileStem(programFile) + QStringLiteral("_Tmpl.sql");
}

QString fixedSqlFileName(const QString& programFile) {
    const QString name = QFileInfo(programFile).fileName();
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the file name is searched, so a dot in a folder name is ignored. "C:/x/Brindle.exe"
    // gives dot 7 and extension 4, hence "C:/x/Brindle.sql". ".profile" (dot 0) and "Brindle" (dot
    // -1) both keep the whole path and gain ".sql".
    const qsizetype extension = dot > 0 ? name.size() - dot : 0;
    return programFile.left(programFile.size() - extension) + QStringLiteral(".sql");
}

QString userTemplateFile(const QString& programFile) {
    return templateFileName(toolkit::sideFilesProgramFile(programFile));
}

QString userFixedSqlFile(const QString& programFile) {
    return fixedSqlFileName(toolkit::sideFilesProgramFile(programFile));
}

QString autoSaveFileName(const QString& tmpDir) {
    return tmpDir + QStringLiteral("/Brindle.sql");
}

} // namespace compose
