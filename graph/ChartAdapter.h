#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>

// The monitoring chart: two line series over a date-time or plain-number X
// axis. Everything that depends on the chart library stays behind this class.
namespace graph {

class MonitoringChart : public QWidget {
    Q_OBJECT
public:
    explicit MonitoringChart(QWidget* parent = nullptr);
    ~MonitoringChart() override;

    void ClearSeries();
    void ClearTitle();
    QString Title() const;
    void SetBackground(const QColor& colour);
    QColor Background() const;

    // X values read as milliseconds since the epoch, labelled in `format`.
    void SetDateTimeX(const QString& format);
    // X values read as plain numbers; the date-time label format stays as it was.
    void SetNumberX();
    bool XIsDateTime() const;
    QString DateTimeFormat() const;

    // Replaces a series' points (0 is Series1, 1 is Series2) in one go; both axes
    // then span every point of both series.
    void SetPoints(int series, const QList<QPointF>& points);
    QList<QPointF> Points(int series) const;
    QColor SeriesColor(int series) const;
    int PointCount(int series) const;

private:
    void useXAxis(bool dateTime);
    void fitAxes();

    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace graph
