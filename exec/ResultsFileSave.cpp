#include "exec/ResultsFileSave.h"

#include "exec/DelimitedRows.h"
#include "platform/toolkit/StringGrid.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace exec {

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

// Lines wait here and go to the file a block at a time; each line's end is kept so
// that a write cut short still tells which rows reached the file whole.
class PendingRows {
public:
    explicit PendingRows(int firstRow) : bytes_(kBlockBytes), firstRow_(firstRow) {}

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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        outcome.error = file.errorString();
        return outcome;
    }
    hooks.opened(appending);
    const QByteArray separator = (delimiter.isEmpty() ? QStringLiteral("^") : delimiter).toUtf8();
    const int rowCount = grid.RowCount();
    const int colCount = grid.ColCount();
    PendingRows pending(fromRow);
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
