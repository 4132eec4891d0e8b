/*
 * Writes the rows of a sample grid to the results file through exec::appendResultsRows, or to
 * standard output in the same line format when no file is named. Both paths return the first
 * unwritten row and any error, so the caller can retry the rest later.
 */
#include "collect/ResultsStream.h"

#include "exec/DelimitedRows.h"
#include "exec/ResultsFileSave.h"
#include "platform/toolkit/StringGrid.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace collect {

namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    // write may take fewer bytes than asked, so the loop continues from where it stopped; EINTR is
    // retried, and 0 or a negative count is a failure.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

ResultsStream::ResultsStream(const QString& fileName, const QString& delimiter)
    : fileName_(fileName), delimiter_(delimiter) {}

QString ResultsStream::target() const {
    return fileName_.isEmpty() ? QStringLiteral("standard output") : fileName_;
}

ResultsStream::Outcome ResultsStream::append(const toolkit::StringGrid& grid, int fromRow) const {
    return fileName_.isEmpty() ? writeToStandardOutput(grid, fromRow) : appendToFile(grid, fromRow);
}

ResultsStream::Outcome ResultsStream::appendToFile(const toolkit::StringGrid& grid,
                                                   int fromRow) const {
    const exec::ResultsSaveHooks hooks{[](bool) {}, [](int, int) { return false; }};
    const exec::ResultsSaveOutcome saved =
        exec::appendResultsRows(fileName_, delimiter_, grid, fromRow, hooks);
    return {saved.nextRow, saved.error};
}

ResultsStream::Outcome ResultsStream::writeToStandardOutput(const toolkit::StringGrid& grid,
                                                            int fromRow) const {
    QByteArray bytes;
    const QByteArray delimiter = delimiter_.toUtf8();
    for (int r = fromRow; r < grid.RowCount(); ++r)
        exec::appendResultsFileLine(bytes, grid.RowCells(r), grid.ColCount(), delimiter);
    // On failure no row counts as written, so the next append starts again at fromRow.
    if (!writeAll(STDOUT_FILENO, bytes))
        return {fromRow, QString::fromLocal8Bit(std::strerror(errno))};
    // Success means every row up to the end of the grid is written.
    return {grid.RowCount(), std::nullopt};
}

} // namespace collect
