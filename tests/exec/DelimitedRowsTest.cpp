/*
 * Tests the helpers that turn result rows into delimited text. They pick the delimiter from a
 * separator field, append one UTF-8 line per row to a results file buffer, and build a trimmed log
 * line. Rows made only of characters at or below space are skipped in the file, and the helpers
 * report whether they wrote. The last test draws random rows with a fixed seed and checks that the
 * PackedRow overload writes exactly what the plain line rule gives.
 */
#include "exec/DelimitedRows.h"
#include "platform/toolkit/PackedRow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace exec;

TEST(DelimitedRows, DelimiterIsTrimmedAndFallsBackToComma) {
    EXPECT_EQ(delimiterFromSeparator("^"), "^");
    // A separator of blanks only, or none, falls back to a comma, while inner text is kept whole
    // after trimming.
    EXPECT_EQ(delimiterFromSeparator("   "), ",");
    EXPECT_EQ(delimiterFromSeparator(""), ",");
    EXPECT_EQ(delimiterFromSeparator(" ;; "), ";;");
}

TEST(DelimitedRows, FileLinesAreUnquotedUtf8AndBlankRowsSkipped) {
    struct Case {
        QStringList cells;
        QByteArray line; // empty: skipped
    } cases[] = {
        {{"X", "Y", "Z"}, "X^Y^Z\r\n"},
        {{"a^b", "c,d", "e\r\nf"}, "a^b^c,d^e\r\nf\r\n"},
        {{"", "", ""}, ""},
        {{" ", "\t", "\r\n"}, ""},
        {{"", " 1", ""}, "^ 1^\r\n"},
        {{"caf\u00e9", "\u20ac", "x"}, "caf\xc3\xa9^\xe2\x82\xac^x\r\n"},
    };
    for (const auto& c : cases) {
        // The buffer starts with text, to show that lines are appended and not written over.
        QByteArray out = "before\n";
        EXPECT_EQ(appendResultsFileLine(out, std::span(c.cells.cbegin(), c.cells.cend()), "^"),
                  !c.line.isEmpty());
        EXPECT_EQ(out, "before\n" + c.line) << c.cells.join('|').toStdString();
    }
}

TEST(DelimitedRows, LogLinesAreTrimmedAsAWhole) {
    EXPECT_EQ(resultsLogLine({"X", "Y"}, "^"), "X^Y");
    // Empty cells still give their delimiters, but a single empty cell trims to nothing and yields
    // no line.
    EXPECT_EQ(resultsLogLine({"", "", ""}, "^"), "^^");
    EXPECT_EQ(resultsLogLine({""}, "^"), std::nullopt);
    // Trimming applies to the joined line, so only the outer blanks go.
    EXPECT_EQ(resultsLogLine({" a", "b "}, "^"), "a^b");
}

TEST(DelimitedRows, GridRowsAsHeldWriteWhatTheLineRuleWritesForAnyTextAndDelimiter) {
    // The texts include empty, blank, delimiter-bearing, non-BMP and lone-surrogate strings; the
    // expected bytes come from QString::toUtf8, so the helper must encode each one the same way.
    const QString texts[] = {QString(),
                             QStringLiteral(" "),
                             QStringLiteral("\t\r\n"),
                             QStringLiteral("12"),
                             QStringLiteral("a^b;;c"),
                             QString::fromUtf16(u"\u00e9\u4e2d\U0001F600"),
                             QString(QChar(0xDC00)),
                             QString(QChar(0xD83D)) + QStringLiteral("x") + QChar(0xD83D)};
    const QByteArray delimiters[] = {"^", ";;", ",", "\xe2\x82\xac"};
    // A fixed seed keeps the 500 random rows the same on every run.
    std::mt19937 random(7);
    for (int n = 0; n < 500; ++n) {
        const QByteArray& delimiter = delimiters[random() % std::size(delimiters)];
        // The grid may be wider than the cells the row holds: those read empty.
        const int held = int(random() % 5);
        const int colCount = std::max(held, 1) + int(random() % 3);
        toolkit::PackedRow row;
        QByteArray joined;
        bool blank = true;
        for (int c = 0; c < colCount; ++c) {
            const QString text = c < held ? texts[random() % std::size(texts)] : QString();
            if (c < held)
                row.appendCell(text);
            joined += (c > 0 ? delimiter : QByteArray()) + text.toUtf8();
            // A row is blank only when every character of every cell is at or below space, which
            // is the skip rule the helper applies.
            blank =
                blank && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch <= u' '; });
        }
        QByteArray out = "before";
        EXPECT_EQ(appendResultsFileLine(out, row, colCount, delimiter), !blank);
        EXPECT_EQ(out, "before" + (blank ? QByteArray() : joined + "\r\n")) << n;
    }
}
