#pragma once

#include <QString>
#include <QStringList>

// The collector's SQL file, read once at start as the SQL window would hold it.
namespace collect {

// Larger files are surely not the query meant; the window's editor would not
// run more than 32,767 lines of 4,096 characters either.
inline constexpr qint64 kLargestSqlFile = 8 * 1024 * 1024;

// The lines that follow "/**/" in each sample: the file's lines, each cut at
// 4,096 characters as the editor reads them, through the single run's rules
// (comment lines left out, the rest trimmed). Throws std::runtime_error with a
// message naming the file when it is missing, unreadable, too large, not text,
// or holds no statement.
QStringList sampleStatementLines(const QString& sqlFile);

} // namespace collect
