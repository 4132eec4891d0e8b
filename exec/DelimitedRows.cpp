/*
 * Turns grid rows into delimited lines: UTF-8 bytes ending in CR LF for the results file, and
 * trimmed QStrings for the Log tab. A file line is written in two steps: resultsFileLineRoom gives
 * an upper bound on its size, then putResultsFileLine writes it with one of two writers.
 * appendResultsFileLine runs both steps on a QByteArray, growing it to the bound and then cutting
 * it back to the bytes actually written.
 */
#include "exec/DelimitedRows.h"

#include "platform/toolkit/CellUtf8.h"
#include "platform/toolkit/PackedRow.h"
#include "platform/toolkit/StringGrid.h"
#include "platform/toolkit/TextRules.h"

#include <algorithm>
#include <cstring>

namespace exec {

using toolkit::trimText;

namespace {

// The line of a row whose bytes are copied as they stand and whose delimiter is
// one byte: the whole row in one copy, the separators overwritten.
char* putRowInOneCopy(char* at, const toolkit::PackedRow& row, char delimiter) {
    const std::string_view bytes = row.bytes();
    std::memcpy(at, bytes.data(), bytes.size());
    const auto ends = row.ends();
    // The byte at every cell end except the last is replaced by the delimiter; the last end gets
    // none because no field follows the final cell.
    for (std::size_t c = 0; c + 1 < ends.size(); ++c)
        at[ends[c]] = delimiter;
    return at + bytes.size();
}

// Any other line: cell by cell, each lone surrogate written as QString::toUtf8 writes it.
char* putRowCellByCell(char* at, const toolkit::PackedRow& row, const QByteArray& delimiter) {
    for (int c = 0; c < row.cellCount(); ++c) {
        // The delimiter goes before each cell but the first, so n cells get n-1 delimiters.
        if (c > 0) {
            std::memcpy(at, delimiter.constData(), std::size_t(delimiter.size()));
            at += delimiter.size();
        }
        at = toolkit::copyWithLoneSurrogatesReplaced(row.cell(c), at);
    }
    return at;
}

} // namespace

QStringList gridRowCells(const toolkit::StringGrid& grid, int row) {
    QStringList cells;
    cells.reserve(grid.ColCount());
    for (int c = 0; c < grid.ColCount(); ++c)
        cells.append(grid.Cells(c, row));
    return cells;
}

QString delimiterFromSeparator(const QString& separatorText) {
    const QString delimiter = trimText(separatorText);
    return delimiter.isEmpty() ? QStringLiteral(",") : delimiter;
}

bool appendResultsFileLine(QByteArray& out, std::span<const QString> cells,
                           const QByteArray& delimiter) {
    toolkit::PackedRow row;
    for (const QString& cell : cells)
        row.appendCell(cell);
    return appendResultsFileLine(out, row, int(cells.size()), delimiter);
}

bool appendResultsFileLine(QByteArray& out, const toolkit::PackedRow& row, int colCount,
                           const QByteArray& delimiter) {
    // A blank row leaves out unchanged and reports false, so the caller can tell a skipped row
    // from a written one.
    if (row.blank())
        return false;
    const qsizetype start = out.size();
    out.resize(start + qsizetype(resultsFileLineRoom(row, colCount, delimiter)));
    // The end pointer can fall short of the reserved room when a lone surrogate is written in
    // fewer bytes, so the array is truncated to what was really put.
    out.truncate(putResultsFileLine(out.data() + start, row, colCount, delimiter) -
                 out.constData());
    return true;
}

// Three cells holding 10 bytes in all, colCount 3 and "," give 10 + 2*1 + 2 = 14 bytes. std::max
// keeps the delimiter term at zero when colCount is 0.
std::size_t resultsFileLineRoom(const toolkit::PackedRow& row, int colCount,
                                const QByteArray& delimiter) {
    // What a lone surrogate saves is left over.
    return row.bytes().size() + std::size_t(std::max(colCount - 1, 0) * delimiter.size()) + 2;
}

char* putResultsFileLine(char* at, const toolkit::PackedRow& row, int colCount,
                         const QByteArray& delimiter) {
    if (delimiter.size() == 1 && !row.mayHoldLoneSurrogate())
        at = putRowInOneCopy(at, row, delimiter.front());
    else
        at = putRowCellByCell(at, row, delimiter);
    // Pads a short row with empty fields: cells "a","b" with colCount 4 and "," become "a,b,,"
    // followed by CR LF.
    for (int c = row.cellCount(); c < colCount; ++c) {
        std::memcpy(at, delimiter.constData(), std::size_t(delimiter.size()));
        at += delimiter.size();
    }
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

std::optional<QString> resultsLogLine(const QStringList& cells, const QString& delimiter) {
    // The whole joined line is trimmed, not each cell, so blanks inside a row are kept.
    QString line = trimText(cells.join(delimiter));
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

} // namespace exec
