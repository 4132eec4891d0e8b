#include "exec/ResultsFileSave.h"

#include "exec/DelimitedRows.h"
#include "platform/toolkit/StringGrid.h"

#include <QFile>
#include <algorithm>
#include <unistd.h>
#include <vector>

namespace exec {

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

// Whether the file ends where a line does. A save cut short that could not be cut
// back leaves the start of a row at the end; one that cannot be read counts as whole.
bool endsOnLineBoundary(QFile& file) {
    const qint64 length = file.size();
    char last = '\n';
    return length == 0 || ::pread(file.handle(), &last, 1, length - 1) != 1 || last == '\n';
}

// Lines wait here and go to the file a block at a time; each line's end is kept so
// that a write cut short can be cut back to the end of the last row that reached
// the file whole: the file then always ends on a row boundary, and the next save
// appends the cut row in full after it.
class PendingRows {
public:
    explicit PendingRows(int firstRow) : bytes_(kBlockBytes), firstRow_(firstRow) {}

    // Ends the line the file was left in, so that the first row starts one of its own.
    void endOpenLine() {
        bytes_[used_++] = '\r';
        bytes_[used_++] = '\n';
    }

    void add(const toolkit::PackedRow& row, int colCount, const QByteArray& separator) {
        if (!row.blank()) {
            const std::size_t room = resultsFileLineRoom(row, colCount, separator);
            if (used_ + room > bytes_.size())
                bytes_.resize(std::max(bytes_.size() * 2, used_ + room));
            used_ =
                std::size_t(putResultsFileLine(bytes_.data() + used_, row, colCount, separator) -
                            bytes_.data());
        }
        lineEnds_.push_back(used_);
    }
    bool full() const { return used_ >= kBlockBytes; }

    // Writes the block and returns the first row not yet whole in the file; a failure's
    // message goes to error.
    int write(QFile& file, std::optional<QString>& error) {
        const qint64 lengthBefore = file.size();
        std::size_t written = 0;
        // A short write is followed by another, so that a real failure reports its cause.
        while (written < used_) {
            const qint64 n = file.write(bytes_.data() + written, qint64(used_ - written));
            if (n <= 0)
                break;
            written += std::size_t(n);
        }
        if (written < used_ || !file.flush())
            error = file.errorString();
        const auto whole = std::upper_bound(lineEnds_.begin(), lineEnds_.end(), written);
        const std::size_t wholeEnd = whole == lineEnds_.begin() ? 0 : *(whole - 1);
        if (written < used_ && written > wholeEnd) {
            // Should the cut fail too, the next save finds the line open and ends it first.
            [[maybe_unused]] const int cut =
                ::ftruncate(file.handle(), lengthBefore + qint64(wholeEnd));
        }
        firstRow_ += int(whole - lineEnds_.begin());
        used_ = 0;
        lineEnds_.clear();
        return firstRow_;
    }

private:
    std::vector<char> bytes_; // the block's room, kept from block to block
    std::size_t used_ = 0;
    std::vector<std::size_t> lineEnds_; // a skipped row ends where the line before it does
    int firstRow_;
};

} // namespace

ResultsSaveOutcome appendResultsRows(const QString& fileName, const QString& delimiter,
                                     const toolkit::StringGrid& grid, int fromRow,
                                     const ResultsSaveHooks& hooks) {
    ResultsSaveOutcome outcome{fromRow, std::nullopt};
    QFile file(fileName);
    const bool appending = file.exists();
    // Read access shows whether an earlier save left a line open; a file the user may
    // only write to is appended to all the same.
    constexpr QIODevice::OpenMode kAppend = QIODevice::Append | QIODevice::Unbuffered;
    if (!file.open(QIODevice::ReadWrite | kAppend) && !file.open(QIODevice::WriteOnly | kAppend)) {
        outcome.error = file.errorString();
        return outcome;
    }
    hooks.opened(appending);
    const QByteArray separator = (delimiter.isEmpty() ? QStringLiteral("^") : delimiter).toUtf8();
    const int rowCount = grid.RowCount();
    const int colCount = grid.ColCount();
    PendingRows pending(fromRow);
    if (appending && !endsOnLineBoundary(file))
        pending.endOpenLine();
    for (int r = fromRow; r < rowCount; ++r) {
        pending.add(grid.RowCells(r), colCount, separator);
        if (pending.full()) {
            outcome.nextRow = pending.write(file, outcome.error);
            if (outcome.error)
                return outcome;
        }
        if ((r - fromRow + 1) % kRowsBetweenProgress == 0 && hooks.progress)
            hooks.progress(r, rowCount);
        if (hooks.afterRow(r, rowCount))
            break;
    }
    outcome.nextRow = pending.write(file, outcome.error);
    return outcome;
}

} // namespace exec
