#include "exec/ResultsFileSave.h"
#include "platform/toolkit/StringGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

using namespace exec;
using toolkit::StringGrid;

namespace {

class ResultsFileSave : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("results.xls");
    StringGrid grid{3, 1};
    std::vector<bool> opened;

    void addRow(const QStringList& cells) {
        const int r = grid.RowCount();
        grid.SetRowCount(r + 1);
        for (int c = 0; c < cells.size(); ++c)
            grid.SetCells(c, r, cells[c]);
    }
    ResultsSaveOutcome save(int from, const QString& delimiter = "^", int abortAtRow = -1) {
        ResultsSaveHooks hooks{[this](bool appending) { opened.push_back(appending); },
                               [abortAtRow](int row, int) { return row == abortAtRow; }};
        return appendResultsRows(path, delimiter, grid, from, hooks);
    }
    // A save under a limit on the size of the files this process writes, so that
    // the write stops at byte `limit` of the file as on a full disk.
    ResultsSaveOutcome saveCutAt(int from, rlim_t limit) {
        rlimit normal{};
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &normal), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = normal;
        capped.rlim_cur = limit;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
        const ResultsSaveOutcome outcome = save(from);
        setrlimit(RLIMIT_FSIZE, &normal);
        std::signal(SIGXFSZ, oldHandler);
        return outcome;
    }
    QByteArray contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST_F(ResultsFileSave, SuccessiveSavesAppendOnlyTheNewRows) {
    grid.SetCells(0, 0, "X");
    grid.SetCells(1, 0, "Y");
    grid.SetCells(2, 0, "Z");
    addRow({"1", "2", "3"});
    ResultsSaveOutcome first = save(0);
    EXPECT_EQ(first.nextRow, 2);
    EXPECT_FALSE(first.error);
    addRow({"", "", ""});
    addRow({"a^b", "", "c\r\nd"});
    ResultsSaveOutcome second = save(first.nextRow);
    EXPECT_EQ(second.nextRow, 4);
    EXPECT_EQ(save(second.nextRow).nextRow, 4);
    EXPECT_EQ(contents(), "X^Y^Z\r\n1^2^3\r\na^b^^c\r\nd\r\n");
    EXPECT_EQ(opened, (std::vector<bool>{false, true, true}));
}

TEST_F(ResultsFileSave, AnEmptyDelimiterIsTheCaret) {
    addRow({"1", "2", "3"});
    save(1, "");
    EXPECT_EQ(contents(), "1^2^3\r\n");
}

TEST_F(ResultsFileSave, AnAbortStopsAfterTheCurrentRowAndTheNextSaveResumes) {
    for (int i = 1; i <= 5; ++i)
        addRow({QString::number(i)});
    EXPECT_EQ(save(1, "^", 2).nextRow, 3);
    EXPECT_EQ(save(3).nextRow, 6);
    EXPECT_EQ(contents(), "1^^\r\n2^^\r\n3^^\r\n4^^\r\n5^^\r\n");
}

TEST_F(ResultsFileSave, AnUnwritablePathReportsAndKeepsThePosition) {
    addRow({"1"});
    path = dir.filePath("no/such/dir/results.xls");
    const ResultsSaveOutcome outcome = save(1);
    EXPECT_TRUE(outcome.error);
    EXPECT_EQ(outcome.nextRow, 1);
    EXPECT_TRUE(opened.empty());
    path = dir.path(); // a directory cannot be opened for appending
    EXPECT_TRUE(save(1).error);
}

TEST_F(ResultsFileSave, AWriteCutShortKeepsTheWholeRowsAndTheNextSaveRewritesTheCutOne) {
    for (int i = 1; i <= 4; ++i)
        addRow({QString::number(i), "abc", ""});
    // The disk fills up in the middle of row 3's line ("3^abc^\r\n", 8 bytes a line).
    const ResultsSaveOutcome cut = saveCutAt(1, 8 * 2 + 3);

    ASSERT_TRUE(cut.error);
    EXPECT_EQ(*cut.error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(cut.nextRow, 3);
    EXPECT_EQ(contents(), "1^abc^\r\n2^abc^\r\n");
    const ResultsSaveOutcome resumed = save(cut.nextRow);
    EXPECT_FALSE(resumed.error);
    EXPECT_EQ(resumed.nextRow, 5);
    EXPECT_EQ(contents(), "1^abc^\r\n2^abc^\r\n3^abc^\r\n4^abc^\r\n");
}

TEST_F(ResultsFileSave, AFileEndsOnARowBoundaryWhereverAWriteIsCut) {
    const QByteArray lines[] = {"1^abc^\r\n", "2^abc^\r\n", "3^abc^\r\n"};
    for (int i = 1; i <= 3; ++i)
        addRow({QString::number(i), "abc", ""});
    struct Case {
        std::optional<QByteArray> before; // the file before the save, when there is one
        QByteArray lineEnd;               // what ends a line the file was left in
    };
    // An open line is what a cut that could not be cut back leaves.
    const Case cases[] = {{std::nullopt, ""}, {"", ""}, {"x^y\r\n", ""}, {"x^y", "\r\n"}};
    for (const Case& c : cases) {
        const QByteArray before = c.before.value_or("");
        const QByteArray whole = before + c.lineEnd + lines[0] + lines[1] + lines[2];
        for (qsizetype limit = before.size(); limit < whole.size(); ++limit) {
            QFile::remove(path);
            if (c.before) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(before);
            }
            const ResultsSaveOutcome cut = saveCutAt(1, rlim_t(limit));
            const qsizetype rowBytes = limit - before.size() - c.lineEnd.size();
            const int rowsKept = rowBytes < 0 ? 0 : int(rowBytes / lines[0].size());
            QByteArray kept = before;
            if (rowsKept > 0)
                kept += c.lineEnd;
            for (int r = 0; r < rowsKept; ++r)
                kept += lines[r];
            const std::string where = "file \"" + before.toPercentEncoding().toStdString() +
                                      "\" cut at " + std::to_string(limit);
            EXPECT_TRUE(cut.error) << where;
            EXPECT_EQ(cut.nextRow, 1 + rowsKept) << where;
            EXPECT_EQ(contents(), kept) << where;
            EXPECT_EQ(save(cut.nextRow).nextRow, 4) << where;
            EXPECT_EQ(contents(), whole) << where;
        }
    }
}

TEST_F(ResultsFileSave, ProgressComesEveryFewHundredRowsAndTheAbortTestAfterEveryRow) {
    for (int i = 1; i <= 3 * kRowsBetweenProgress + 10; ++i)
        addRow({QString::number(i)});
    std::vector<int> progressRows;
    int abortTests = 0;
    const ResultsSaveHooks hooks{[](bool) {},
                                 [&](int, int) {
                                     ++abortTests;
                                     return false;
                                 },
                                 [&](int row, int) { progressRows.push_back(row); }};
    const ResultsSaveOutcome outcome = appendResultsRows(path, "^", grid, 1, hooks);
    EXPECT_EQ(outcome.nextRow, grid.RowCount());
    EXPECT_EQ(abortTests, grid.RowCount() - 1);
    EXPECT_EQ(progressRows, (std::vector<int>{kRowsBetweenProgress, 2 * kRowsBetweenProgress,
                                              3 * kRowsBetweenProgress}));
}

TEST_F(ResultsFileSave, AnyTextIsWrittenAsBeforeInAWideGridCutAndRegrown) {
    // The rows as plain text beside the grid; the file must hold them as the
    // line rule writes text: cells joined unchanged, lone surrogates as Qt writes them.
    const QString texts[] = {QString(),
                             QStringLiteral("a^b\r\nc"),
                             QString::fromUtf16(u"\U0001F600 \u00e9\u20ac"),
                             QString(QChar(0xD800)) + QStringLiteral("lone"),
                             QStringLiteral("  "),
                             QStringLiteral("42")};
    constexpr int kCols = 300;
    QList<QStringList> rows;
    grid.SetColCount(kCols);
    grid.SetRowCount(40);
    for (int r = 0; r < 40; ++r) {
        QStringList cells;
        for (int c = 0; c < kCols; ++c) {
            // Some rows blank, the rest a mix of every text.
            QString text = r % 9 == 4 ? QString() : texts[(r * 7 + c) % std::size(texts)];
            if ((c == 5 && r == 3) || (c == 150 && r == 10))
                text = QString(100000, u'x'); // the second is cut off below
            cells.append(text);
            grid.SetCells(c, r, text);
        }
        rows.append(cells);
    }
    grid.SetColCount(120);
    grid.SetRowCount(30);
    grid.SetColCount(kCols);
    grid.SetRowCount(45);
    rows.resize(45);
    for (int r = 0; r < 45; ++r) {
        rows[r].resize(kCols);
        for (int c = 0; c < kCols; ++c)
            if (c >= 120 || r >= 30)
                rows[r][c] = QString();
    }
    QByteArray expected;
    for (const QStringList& cells : rows)
        if (std::any_of(cells.begin(), cells.end(), [](const QString& cell) {
                return std::any_of(cell.begin(), cell.end(), [](QChar c) { return c > u' '; });
            }))
            expected += cells.join(u'^').toUtf8() + "\r\n";
    const ResultsSaveOutcome outcome = save(0);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.nextRow, 45);
    EXPECT_EQ(contents(), expected);
}
