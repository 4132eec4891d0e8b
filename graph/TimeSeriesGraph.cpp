// Plotting one or two result columns against a time column, in the chart laid
// over the SQL editor.

#include "app/RunGuard.h"
#include "app/paBrindles.h"
#include "graph/ChartAdapter.h"
#include "graph/GraphPoints.h"
#include "graph/GraphValues.h"
#include "platform/toolkit/StringGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QColor kChartBackground(221, 233, 240);

// The column titles become the items; what the user typed or picked last stays.
void offerTitles(QComboBox* combo, const QStringList& titles) {
    const QString typed = combo->currentText();
    combo->clear();
    combo->addItems(titles);
    combo->setEditText(typed);
}

} // namespace

void TfmBrindle::sbGraphClick() {
    // The pump below must not start a run that rewrites the grid being offered.
    if (bRunning)
        return;
    const RunGuard running(bRunning);
    chrtMonitoring->ClearSeries();
    chrtMonitoring->ClearTitle();
    pump.Now();
    chrtMonitoring->SetBackground(kChartBackground);
    const QStringList titles = graph::columnTitles(sgSQL->grid());
    for (QComboBox* combo : {cbTimeAxis, cbValueAxis, cbValueAxis2})
        offerTitles(combo, titles);
    chrtMonitoring->raise();
    chrtMonitoring->show();
    spSplitMoved();
}

void TfmBrindle::btSetGraphClick() {
    DrawGraph();
}

void TfmBrindle::DrawGraph() {
    chrtMonitoring->ClearSeries();
    chrtMonitoring->ClearTitle();
    repaint();
    const graph::GraphPlot plot = graph::plotGrid(
        sgSQL->grid(), {cbTimeAxis->currentText(), cbValueAxis->currentText(),
                        cbValueAxis2->currentText(), cbSetRatio->isChecked(), edRatio->text()});
    if (!plot.chosen)
        return;
    if (plot.xAxis == graph::XAxisKind::DateTime)
        chrtMonitoring->SetDateTimeX(QString::fromLatin1(graph::kTimeAxisLabelFormat));
    else
        chrtMonitoring->SetNumberX();
    chrtMonitoring->SetPoints(0, plot.series1);
    chrtMonitoring->SetPoints(1, plot.series2);
    if (plot.derivedRatio) {
        edRatio->setText(graph::formatFloat(*plot.derivedRatio));
        edRatio->setCursorPosition(0); // the edit is narrow: show where the number begins
    }
    if (plot.error)
        SetPanelText(1, QStringLiteral("Gragh Error: ") + *plot.error);
}
