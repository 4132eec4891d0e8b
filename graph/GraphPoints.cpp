/*
 * Turns the results grid into the points of the two curves. plotGrid finds the X, Y-1 and Y-2
 * columns by title, and readSamples reads each data row into a Sample. Y-2 values are scaled
 * either by the typed ratio while they are read or afterwards by a ratio derived from all rows.
 * The samples are then split into two point lists sorted by x. A cell that does not read ends the
 * reading with its message in plot.error, and the rows read before it are still drawn.
 */
#include "graph/GraphPoints.h"

#include "graph/GraphValues.h"
#include "graph/Y2Ratio.h"
#include "platform/toolkit/StringGrid.h"
#include "platform/toolkit/TextRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace graph {

namespace {

// Column indexes found by title, -1 when absent; plotGrid sets x to 1 when no time column is
// found.
struct Columns {
    int x = -1;
    int y1 = -1;
    int y2 = -1;
};

// One row's values; y1 or y2 stays 0 when its column is absent.
struct Sample {
    double x = 0;
    double y1 = 0;
    double y2 = 0;
};

// The exception is caught in readSamples, which turns its message into plot.error.
[[noreturn]] void unreadable(const QString& text, const char* what, int row) {
    throw std::runtime_error(
        QStringLiteral("\"%1\" is not a valid %2 (row %3)").arg(text, what).arg(row).toStdString());
}

double numberAt(const toolkit::StringGrid& grid, int col, int row) {
    const QString text = grid.Cells(col, row);
    const std::optional<double> value = readFloat(text);
    if (!value)
        unreadable(text, "number", row);
    return *value;
}

// In number mode a cell that is not an integer gives the row's index: row 3 holding "abc" gives x
// 3. In date-time mode such a cell stops the reading.
double xAt(const toolkit::StringGrid& grid, int col, int row, XAxisKind kind) {
    const QString text = grid.Cells(col, row);
    if (kind == XAxisKind::Number)
        return double(readInteger(text).value_or(row));
    const std::optional<QDateTime> value = readDateTime(text);
    if (!value)
        unreadable(text, "date and time", row);
    return double(value->toMSecsSinceEpoch());
}

// A typed ratio that pushes a value past the double range, such as 1e300 times 1e10, is refused
// instead of drawing an infinite point.
double scaled(double value, double ratio, int row) {
    const double product = value * ratio;
    if (!std::isfinite(product))
        throw std::runtime_error(QStringLiteral("%1 times the ratio %2 is out of range (row %3)")
                                     .arg(formatFloat(value), formatFloat(ratio))
                                     .arg(row)
                                     .toStdString());
    return product;
}

// Reads rows until the first that does not read; that one's failure goes into plot.error.
std::vector<Sample> readSamples(const toolkit::StringGrid& grid, const Columns& at,
                                const GraphChoice& choice, GraphPlot& plot) {
    // A ratio text that does not read counts as 1, which leaves the Y-2 values as they are.
    const double typedRatio = readFloat(choice.ratioText).value_or(1.0);
    std::vector<Sample> samples;
    for (int row = 1; row < grid.RowCount(); ++row) {
        // Row 0 holds the titles. An empty Y-2 cell is not skipped here; it reaches numberAt and
        // stops the reading there.
        if (grid.Cells(at.x, row).isEmpty() || (at.y1 >= 0 && grid.Cells(at.y1, row).isEmpty()))
            continue;
        try {
            Sample sample;
            sample.x = xAt(grid, at.x, row, plot.xAxis);
            if (at.y1 >= 0)
                sample.y1 = numberAt(grid, at.y1, row);
            if (at.y2 >= 0) {
                sample.y2 = numberAt(grid, at.y2, row);
                // With Set Ratio ticked, scaling waits for applyDerivedRatio, which needs every
                // row's Y-2 value first.
                if (!choice.setRatio)
                    sample.y2 = scaled(sample.y2, typedRatio, row);
            }
            samples.push_back(sample);
        } catch (const std::exception& failure) {
            plot.error = QString::fromUtf8(failure.what());
            break;
        }
    }
    return samples;
}

// Starting at 0 makes an empty list give 0, which y2Ratio turns into a ratio of 1.
double largestAbsolute(const std::vector<Sample>& samples, double Sample::*value) {
    double largest = 0;
    for (const Sample& sample : samples)
        largest = std::max(largest, std::abs(sample.*value));
    return largest;
}

// The derived factor, applied to the Y-2 values; nothing when the factor or a
// scaled value is out of range (1e300 against 1e-300).
std::optional<double> applyDerivedRatio(std::vector<Sample>& samples, bool y1Chosen) {
    const double ratio = y2Ratio(largestAbsolute(samples, &Sample::y1),
                                 largestAbsolute(samples, &Sample::y2), y1Chosen);
    if (!std::isfinite(ratio))
        return std::nullopt;
    // Stops at the first value that overflows. The caller then leaves out the whole Y-2 curve, so
    // partly scaled samples are never drawn.
    for (Sample& sample : samples) {
        sample.y2 *= ratio;
        if (!std::isfinite(sample.y2))
            return std::nullopt;
    }
    return ratio;
}

// stable_sort keeps rows with equal x in grid order.
QList<QPointF> inXOrder(QList<QPointF> points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return points;
}

} // namespace

int findColumn(const toolkit::StringGrid& grid, const QString& title) {
    const QString wanted = toolkit::upperAZ(title);
    for (int col = 0; col < grid.ColCount(); ++col)
        if (toolkit::upperAZ(grid.Cells(col, 0)) == wanted)
            return col;
    return -1;
}

QStringList columnTitles(const toolkit::StringGrid& grid) {
    QStringList titles;
    for (int col = 0; col < grid.ColCount(); ++col)
        titles.append(grid.Cells(col, 0));
    return titles;
}

GraphPlot plotGrid(const toolkit::StringGrid& grid, const GraphChoice& choice) {
    GraphPlot plot;
    Columns at{findColumn(grid, choice.timeColumn), findColumn(grid, choice.valueColumn),
               findColumn(grid, choice.valueColumn2)};
    // With neither value column found, chosen stays false and nothing is drawn, even when the X
    // column exists.
    if (at.y1 < 0 && at.y2 < 0)
        return plot;
    plot.chosen = true;
    // Row 1 alone decides the mode: when its X cell reads as a date and time, every later row must
    // read that way too.
    if (at.x >= 0 && readDateTime(grid.Cells(at.x, 1)))
        plot.xAxis = XAxisKind::DateTime;
    // With no time column the axis stays in number mode, so column 1 cells that are not integers
    // fall back to the row index.
    if (at.x < 0)
        at.x = 1;
    std::vector<Sample> samples = readSamples(grid, at, choice, plot);
    bool y2Drawn = at.y2 >= 0;
    if (y2Drawn && choice.setRatio) {
        plot.derivedRatio = applyDerivedRatio(samples, at.y1 >= 0);
        if (!plot.derivedRatio) {
            y2Drawn = false;
            // An error from reading comes first in the rows and is kept in place of this message.
            plot.error = plot.error.value_or(
                QStringLiteral("the Y-2 values cannot be brought onto the Y-1 scale"));
        }
    }
    for (const Sample& sample : samples) {
        if (at.y1 >= 0)
            plot.series1.append({sample.x, sample.y1});
        if (y2Drawn)
            plot.series2.append({sample.x, sample.y2});
    }
    plot.series1 = inXOrder(plot.series1);
    plot.series2 = inXOrder(plot.series2);
    return plot;
}

} // namespace graph
