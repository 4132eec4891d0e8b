/*
 * Wraps an SQL window in a comment block and appends it to the template file in the file's current
 * encoding.
 */
#include "compose/Templates.h"

#include "platform/toolkit/TextFile.h"

#include <QFile>

namespace compose {

namespace {

toolkit::TextEncoding encodingOnDisk(const QString& path) {
    QFile file(path);
    // A file that is missing, unreadable or empty counts as UTF-8, so a new template file starts
    // in UTF-8.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return toolkit::TextEncoding::Utf8;
    // The whole file is read only to learn its encoding.
    return toolkit::decodeText(file.readAll()).encoding;
}

} // namespace

QStringList templateBlock(const QStringList& sqlLines) {
    return QStringList{QStringLiteral("/*")} + sqlLines + QStringList{QStringLiteral("*/")};
}

void appendTemplateBlock(const QString& templateFile, const QStringList& sqlLines) {
    toolkit::appendTextFile(templateFile, templateBlock(sqlLines), encodingOnDisk(templateFile));
}

} // namespace compose
