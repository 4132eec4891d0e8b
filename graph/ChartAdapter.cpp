/*
 * Builds the monitoring chart: two line series, a left value axis and two bottom axes, one for
 * plain numbers and one for date-times. Only the bottom axis held in parts_->x is shown and
 * attached to the series. Every change to the points or to the kind of X axis ends in fitAxes,
 * which sets both axis ranges from all points of both series, so callers never set ranges
 * themselves. useXAxis moves both series onto the other bottom axis before refitting.
 */
#include "graph/ChartAdapter.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace graph {

namespace {

// Running minimum and maximum. Starting at plus and minus infinity makes a span that took no value
// have low above high, which widened treats as empty.
struct Span {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void take(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // A single value, or none, still gets an axis with some width.
    Span widened(double margin) const {
        // Nothing taken: with margin 1 the axis runs from 0 to 1.
        if (low > high)
            return {0, margin};
        // One distinct value, say 5 with margin 1, becomes 4 to 6; in date-time mode the margin is
        // a minute either side.
        if (low == high)
            return {low - margin, high + margin};
        // Two values at the ends of the double range are further apart than a double holds;
        // the axis ticks are computed from that distance.
        if (!std::isfinite(high - low))
            return {low / 2, high / 2};
        return *this;
    }
};

// The margin of the date-time axis, whose values are milliseconds since the epoch.
constexpr double kMinuteMs = 60000;

} // namespace

struct MonitoringChart::Parts {
    QChart* chart = new QChart;
    QLineSeries* series[2] = {new QLineSeries, new QLineSeries};
    QValueAxis* numberX = new QValueAxis;
    QDateTimeAxis* timeX = new QDateTimeAxis;
    QValueAxis* y = new QValueAxis;
    // The bottom axis in use, numberX or timeX; XIsDateTime compares against it.
    QAbstractAxis* x = nullptr;
    QChartView* view = nullptr;
};

MonitoringChart::MonitoringChart(QWidget* parent) : QWidget(parent), parts_(new Parts) {
    parts_->series[0]->setObjectName(QStringLiteral("Series1"));
    parts_->series[1]->setObjectName(QStringLiteral("Series2"));
    parts_->series[0]->setColor(Qt::red);
    parts_->series[1]->setColor(Qt::green);
    parts_->chart->legend()->hide();
    // The control row lies along the chart's bottom edge; the axis labels stay above it.
    parts_->chart->setMargins(QMargins(4, 4, 8, 30));
    parts_->chart->addAxis(parts_->y, Qt::AlignLeft);
    // Both bottom axes stay in the chart and only the one in use is shown: an axis removed
    // from a chart on screen goes on being drawn.
    parts_->chart->addAxis(parts_->numberX, Qt::AlignBottom);
    parts_->chart->addAxis(parts_->timeX, Qt::AlignBottom);
    for (QValueAxis* axis : {parts_->numberX, parts_->y})
        axis->setLabelFormat(QStringLiteral("%.8g"));
    parts_->timeX->hide();
    // Number mode is where the chart starts; useXAxis swaps this later.
    parts_->x = parts_->numberX;
    for (QLineSeries* series : parts_->series) {
        parts_->chart->addSeries(series);
        series->attachAxis(parts_->y);
        series->attachAxis(parts_->x);
    }
    // With both series empty, both axes come out as 0 to 1.
    fitAxes();
    parts_->view = new QChartView(parts_->chart, this);
    parts_->view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(parts_->view);
}

// Defined here, where Parts is a complete type, so the unique_ptr can destroy it.
MonitoringChart::~MonitoringChart() = default;

void MonitoringChart::ClearSeries() {
    for (QLineSeries* series : parts_->series)
        series->clear();
    fitAxes();
}

void MonitoringChart::ClearTitle() {
    parts_->chart->setTitle(QString());
}

QString MonitoringChart::Title() const {
    return parts_->chart->title();
}

void MonitoringChart::SetBackground(const QColor& colour) {
    parts_->chart->setBackgroundBrush(colour);
}

QColor MonitoringChart::Background() const {
    return parts_->chart->backgroundBrush().color();
}

void MonitoringChart::SetDateTimeX(const QString& format) {
    parts_->timeX->setFormat(format);
    useXAxis(true);
}

void MonitoringChart::SetNumberX() {
    useXAxis(false);
}

bool MonitoringChart::XIsDateTime() const {
    return parts_->x == parts_->timeX;
}

QString MonitoringChart::DateTimeFormat() const {
    return parts_->timeX->format();
}

// series must be 0 or 1, the two entries of parts_->series.
void MonitoringChart::SetPoints(int series, const QList<QPointF>& points) {
    parts_->series[series]->replace(points);
    fitAxes();
}

QList<QPointF> MonitoringChart::Points(int series) const {
    return parts_->series[series]->points();
}

QColor MonitoringChart::SeriesColor(int series) const {
    return parts_->series[series]->color();
}

int MonitoringChart::PointCount(int series) const {
    return int(parts_->series[series]->count());
}

// Does nothing when the axis is already in use. Otherwise both series move from the old axis to
// the new one, the old one is hidden and the new one shown, and the ranges are refitted because
// the margin differs by mode.
void MonitoringChart::useXAxis(bool dateTime) {
    QAbstractAxis* axis = dateTime ? static_cast<QAbstractAxis*>(parts_->timeX) : parts_->numberX;
    if (parts_->x == axis)
        return;
    for (QLineSeries* series : parts_->series) {
        series->detachAxis(parts_->x);
        series->attachAxis(axis);
    }
    parts_->x->hide();
    axis->show();
    parts_->x = axis;
    fitAxes();
}

// Gathers the extremes of every point of both series in one pass. The Y margin is 1, and the X
// margin is 1 in number mode and one minute in date-time mode.
void MonitoringChart::fitAxes() {
    Span x;
    Span y;
    for (QLineSeries* series : parts_->series)
        for (const QPointF& point : series->points()) {
            x.take(point.x());
            y.take(point.y());
        }
    const Span ys = y.widened(1);
    parts_->y->setRange(ys.low, ys.high);
    if (XIsDateTime()) {
        const Span xs = x.widened(kMinuteMs);
        // The widened bounds are cut to whole milliseconds before they become date-times.
        parts_->timeX->setRange(QDateTime::fromMSecsSinceEpoch(qint64(xs.low)),
                                QDateTime::fromMSecsSinceEpoch(qint64(xs.high)));
    } else {
        const Span xs = x.widened(1);
        parts_->numberX->setRange(xs.low, xs.high);
    }
}

} // namespace graph
