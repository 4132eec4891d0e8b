/*
 * Reads the collector's SQL file once and turns it into the statement lines each sample runs.
 * fileBytes checks that the file exists, is a file and is within kLargestSqlFile before reading
 * it. The text is then decoded into lines, and a NUL character in any line marks it as not text.
 * Each line is cut to the editor's length and passed through exec::singleRunLines. Every failure
 * throws std::runtime_error through refuse, with a message naming the file.
 */
#include "collect/SqlFile.h"

#include "exec/StatementText.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace collect {

namespace {

[[noreturn]] void refuse(const QString& sqlFile, const QString& why) {
    throw std::runtime_error(QStringLiteral("the SQL file %1 %2").arg(sqlFile, why).toStdString());
}

QByteArray fileBytes(const QString& sqlFile) {
    const QFileInfo info(sqlFile);
    if (!info.exists())
        refuse(sqlFile, QStringLiteral("does not exist"));
    if (!info.isFile())
        refuse(sqlFile, QStringLiteral("is not a file"));
    // Checked before reading, so an oversized file is never loaded.
    if (info.size() > kLargestSqlFile)
        refuse(sqlFile, QStringLiteral("holds %1 bytes; a collector's SQL file may hold at most "
                                       "%2 bytes")
                            .arg(info.size())
                            .arg(kLargestSqlFile));
    QFile file(sqlFile);
    if (!file.open(QIODevice::ReadOnly))
        refuse(sqlFile, QStringLiteral("cannot be read: ") + file.errorString());
    return file.readAll();
}

// What the editor shows of each line.
QStringList editorLines(const QStringList& lines) {
    QStringList cut;
    for (const QString& line : lines)
        cut.append(line.left(toolkit::EditorLines::kMaxLineLength));
    return cut;
}

} // namespace

QStringList sampleStatementLines(const QString& sqlFile) {
    const toolkit::TextFileContent content = toolkit::decodeText(fileBytes(sqlFile));
    // A decoded U+0000 in any line is taken as a binary file.
    const bool binary = std::any_of(content.lines.begin(), content.lines.end(),
                                    [](const QString& line) { return line.contains(QChar(0)); });
    if (binary)
        refuse(sqlFile, QStringLiteral("is not a text file"));
    const QStringList lines = exec::singleRunLines(editorLines(content.lines), QString());
    // All-empty includes a file with no lines at all, since all_of is true on an empty range.
    if (std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.isEmpty(); }))
        refuse(sqlFile, QStringLiteral("holds no statement"));
    return lines;
}

} // namespace collect
