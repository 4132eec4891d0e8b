// The grid's packed cell store against a plain model of the same rules: a
// vector of strings, with cells cut off by smaller counts emptied.

#include "platform/toolkit/PackedRow.h"
#include "platform/toolkit/StringGrid.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using toolkit::PackedRow;
using toolkit::StringGrid;

namespace {

// Texts that a packed store can get wrong: empty, multi-byte, non-BMP, lone
// surrogates of either kind, NUL, line breaks, the separator's neighbours.
QString sampleText(std::mt19937& random) {
    // Static, so the list is built once and then indexed by the generator.
    static const QString samples[] = {
        QString(),
        QStringLiteral("7"),
        QStringLiteral("r1c2"),
        QStringLiteral("caf\u00e9 \u20ac \u4e2d"),
        QString::fromUtf16(u"\U0001F600 smile"),
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)) + QStringLiteral("low first"),
        QString(QChar(0xDBFF)) + QString(QChar(0xDBFF)) + QChar(0xDFFF),
        QString(QChar(0)) + QStringLiteral("nul"),
        QStringLiteral("a^b\r\nc\td"),
        QStringLiteral(" "),
        QString(300, QChar(0x00e9)),
    };
    return samples[random() % std::size(samples)];
}

// The plain model: rows of strings that follow the same rules the grid is held to. Writes outside
// the grid are ignored, counts never fall below 1, and resizing pads with empty strings or drops
// the cells it cuts off.
class ReferenceGrid {
public:
    ReferenceGrid(int cols, int rows) : cols_(cols), cells_(std::size_t(rows)) {
        for (auto& row : cells_)
            row.resize(std::size_t(cols));
    }
    int rows() const { return int(cells_.size()); }
    int cols() const { return cols_; }
    QString cell(int col, int row) const { return cells_[std::size_t(row)][std::size_t(col)]; }
    void set(int col, int row, const QString& text) {
        if (col >= 0 && row >= 0 && col < cols_ && row < rows())
            cells_[std::size_t(row)][std::size_t(col)] = text;
    }
    void setRows(int rows) {
        // Example: setRows(-2) leaves one row.
        cells_.resize(std::size_t(std::max(rows, 1)));
        for (auto& row : cells_)
            row.resize(std::size_t(cols_));
    }
    void setCols(int cols) {
        // setCols(0) leaves one column.
        cols_ = std::max(cols, 1);
        for (auto& row : cells_)
            row.resize(std::size_t(cols_));
    }
    // Takes column `from` out and inserts it at `to`, shifting the columns in between. On a b c d,
    // move(0,2) gives b c a d and move(3,1) gives a d b c.
    void move(int from, int to) {
        if (from == to || from < 0 || to < 0 || from >= cols_ || to >= cols_)
            return;
        for (auto& row : cells_) {
            if (from < to)
                std::rotate(row.begin() + from, row.begin() + from + 1, row.begin() + to + 1);
            else
                std::rotate(row.begin() + to, row.begin() + from, row.begin() + from + 1);
        }
    }
    int firstEmptyFirstCell() const {
        for (int r = 0; r < rows(); ++r)
            if (cells_[std::size_t(r)][0].isEmpty())
                return r;
        // When no first cell is empty, the answer is one past the last row.
        return rows();
    }

private:
    int cols_;
    std::vector<std::vector<QString>> cells_;
};

// An ASSERT here returns only from this helper, which is why the caller wraps it in
// ASSERT_NO_FATAL_FAILURE.
void expectSameCells(const StringGrid& grid, const ReferenceGrid& reference, int step) {
    ASSERT_EQ(grid.RowCount(), reference.rows()) << "step " << step;
    ASSERT_EQ(grid.ColCount(), reference.cols()) << "step " << step;
    for (int r = 0; r < reference.rows(); ++r)
        for (int c = 0; c < reference.cols(); ++c)
            ASSERT_EQ(grid.Cells(c, r), reference.cell(c, r))
                << "step " << step << " cell " << c << "," << r;
}

} // namespace

TEST(StringGridStore, MatchesAPlainModelUnderRandomOperations) {
    // Fixed seeds make every failing sequence reproducible from the seed and step in the message.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&random](int below) { return int(random() % unsigned(below)); };
        StringGrid grid(3, 4);
        // The tester checks after every change that the model's signals agree with its counts.
        // Fatal stops the test at the first mismatch.
        QAbstractItemModelTester tester(&grid,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        ReferenceGrid reference(3, 4);
        int updates = 0;
        for (int step = 0; step < 400; ++step) {
            // Out of range by one on either side now and then.
            const int col = pick(reference.cols() + 2) - 1;
            const int row = pick(reference.rows() + 2) - 1;
            switch (pick(10)) {
            case 0: {
                // The count changes by -3 to +3 and can fall below 1, which exercises the clamp.
                const int rows = reference.rows() + pick(7) - 3;
                grid.SetRowCount(rows);
                reference.setRows(rows);
                break;
            }
            case 1: {
                // 0 to 6 columns, where 0 exercises the clamp.
                const int cols = pick(7);
                grid.SetColCount(cols);
                reference.setCols(cols);
                break;
            }
            case 2: {
                // `to` is always in range, but col may not be, and then both sides must do
                // nothing.
                const int to = pick(reference.cols());
                grid.MoveColumn(col, to);
                reference.move(col, to);
                break;
            }
            case 3: { // a whole row at once, as a result is placed
                PackedRow cells;
                // From 1 to cols+2 cells, so a row can carry more cells than the grid has columns.
                // The reference drops the extras.
                std::vector<QString> texts(std::size_t(pick(reference.cols() + 2) + 1));
                for (QString& text : texts) {
                    text = sampleText(random);
                    cells.appendCell(text);
                }
                grid.SetRowCells(row, cells);
                for (std::size_t c = 0; c < texts.size(); ++c)
                    reference.set(int(c), row, texts[c]);
                break;
            }
            case 4:
                // updates counts open BeginUpdate calls, so EndUpdate is never called more often
                // than BeginUpdate.
                if (updates == 0 || pick(2)) {
                    grid.BeginUpdate();
                    ++updates;
                } else {
                    grid.EndUpdate();
                    --updates;
                }
                break;
            case 5:
                grid.AnnounceChanges();
                break;
            // Cases 6 to 9 fall here, so single-cell writes make up about 40% of steps.
            default: {
                const QString text = sampleText(random);
                grid.SetCells(col, row, text);
                reference.set(col, row, text);
            }
            }
            ASSERT_NO_FATAL_FAILURE(expectSameCells(grid, reference, step)) << "seed " << seed;
            ASSERT_EQ(grid.FirstRowWithEmptyFirstCell(), reference.firstEmptyFirstCell())
                << "seed " << seed << " step " << step;
        }
        // Closes the updates still open, so the grid's pending announcements are made before the
        // final count check.
        for (; updates > 0; --updates)
            grid.EndUpdate();
        // The Qt model reports one row fewer than RowCount, because row 0 reaches views as header
        // data, as the title write counted by headerDataChanged below shows.
        EXPECT_EQ(grid.rowCount(), grid.RowCount() - 1);
    }
}

TEST(StringGridStore, EveryTextComesBackExactlyBetweenItsNeighbours) {
    const QString texts[] = {
        QString(),
        QStringLiteral("caf\u00e9 \u20ac"),
        QString::fromUtf16(u"\U0001F600\U00010348"),
        QString(QChar(0xD800)) + QStringLiteral("x"),
        QStringLiteral("y") + QChar(0xDFFF),
        QString(QChar(0)) + QChar(0) + QStringLiteral("^\r\n"),
        QString(100000, QChar(u'w')),
        QString(100000, QChar(0x4e2d)),
    };
    for (const QString& text : texts) {
        StringGrid grid(3, 2);
        // The neighbours exist first, so the middle text is written between bytes already stored.
        grid.SetCells(0, 1, QStringLiteral("left"));
        grid.SetCells(2, 1, QStringLiteral("right"));
        grid.SetCells(1, 1, text);
        EXPECT_EQ(grid.Cells(1, 1), text);
        // Model index (0,1) is grid row 1, column 1, because of the one-row offset.
        EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), text);
        // Rewriting the cells around it moves its bytes.
        grid.SetCells(0, 1, QStringLiteral("a much longer left cell"));
        grid.SetCells(2, 1, QString());
        EXPECT_EQ(grid.Cells(1, 1), text);
        EXPECT_EQ(grid.Cells(0, 1), "a much longer left cell");
        EXPECT_EQ(grid.Cells(2, 1), "");
        // Moving column 1 to 0 carries the text with it.
        grid.MoveColumn(1, 0);
        EXPECT_EQ(grid.Cells(0, 1), text);
    }
}

// Grid row 0 is the titles and row 1 is the one data row views already know about. Everything
// written between BeginUpdate and AnnounceChanges is held back.
TEST(StringGridStore, RowsAddedDuringAnUpdateReachTheViewsInOneInsertion) {
    StringGrid grid(2, 2);
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.SetCells(0, 1, QStringLiteral("old"));
    QSignalSpy inserted(&grid, &StringGrid::rowsInserted);
    QSignalSpy changed(&grid, &StringGrid::dataChanged);
    QSignalSpy titles(&grid, &StringGrid::headerDataChanged);
    grid.BeginUpdate();
    grid.SetCells(1, 0, QStringLiteral("title"));
    grid.SetCells(1, 1, QStringLiteral("overwritten"));
    for (int r = 2; r <= 1000; ++r) {
        grid.SetRowCount(r + 1);
        grid.SetCells(0, r, QString::number(r));
        grid.SetCells(1, r, QString::number(-r));
    }
    // Views still see only the one data row they had before the update began.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(inserted.count(), 0);
    grid.AnnounceChanges();
    ASSERT_EQ(inserted.count(), 1);
    // One insertion covers model rows 1 to 999, which are grid rows 2 to 1000.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 999);
    ASSERT_EQ(changed.count(), 1); // only the row the views already had
    EXPECT_EQ(changed[0][0].toModelIndex(), grid.index(0, 1));
    // The single changed cell is "overwritten" in grid row 1. The "old" write came before the
    // update began.
    EXPECT_EQ(changed[0][1].toModelIndex(), grid.index(0, 1));
    EXPECT_EQ(titles.count(), 1);
    // The update is still open, so this growth is announced only by EndUpdate, as a second
    // insertion.
    grid.SetRowCount(1002);
    grid.EndUpdate();
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(grid.rowCount(), 1001);
    grid.SetCells(0, 5, QStringLiteral("after"));
    EXPECT_EQ(changed.count(), 2); // outside an update every write is announced at once
}
