#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

namespace toolkit {
class StringGrid;
}

// Turning the results grid into the points of the two curves.
namespace graph {

enum class XAxisKind { DateTime, Number };

// The bottom axis labels in date-time mode: day/month/year hours:minutes.
inline constexpr char kTimeAxisLabelFormat[] = "dd/MM/yyyy hh:mm";

// What the chart's control row reads.
struct GraphChoice {
    QString timeColumn; // "X (Time)"
    QString valueColumn;
    QString valueColumn2;
    bool setRatio = true;
    QString ratioText;
};

struct GraphPlot {
    bool chosen = false; // a Y-1 or Y-2 column was found; otherwise nothing is drawn
    XAxisKind xAxis = XAxisKind::Number;
    // In ascending order of x; a date-time x is milliseconds since the epoch.
    QList<QPointF> series1;
    QList<QPointF> series2;
    std::optional<double> derivedRatio; // set when "Set Ratio" derived the Y-2 factor
    std::optional<QString> error;       // what stopped the drawing; earlier rows are kept
};

// The first column whose title (row 0) equals the text, ignoring the case of
// the letters A to Z; -1 when none does.
int findColumn(const toolkit::StringGrid& grid, const QString& title);

QStringList columnTitles(const toolkit::StringGrid& grid);

// Rows from 1 down. Without a time column, column 1 supplies x as an integer
// (the row's index when it is none). A row with an empty x, or an empty Y-1
// when Y-1 is chosen, is left out; the first cell that does not read stops
// the drawing with an error, keeping the rows read before it.
GraphPlot plotGrid(const toolkit::StringGrid& grid, const GraphChoice& choice);

} // namespace graph
