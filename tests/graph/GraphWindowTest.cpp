// The graph button, the chart's "Display" button and the chart over the SQL
// editor, in a real window over a results grid filled by hand.

#include "tests/support/ExecWindowFixture.h"

#include "graph/ChartAdapter.h"

#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>

namespace {

class GraphWindowTest : public ExecWindowTest {
protected:
    // Reuses the window if the test has already connected one, so text typed before (such as a Y-1
    // name) is kept; otherwise it connects first. The grid is filled before the graph button is
    // clicked, so the combo boxes are offered that grid's titles.
    TfmBrindle& showGraph(const QList<QStringList>& rows) {
        TfmBrindle& w = window ? *window : connected();
        fillGrid(rows);
        w.sbGraph->click();
        return w;
    }
    // Sets only the edit text, not a current index, so names that are not items (another case, or
    // no column at all) can be typed just as a user would type them.
    void choose(const QString& x, const QString& y1, const QString& y2) {
        window->cbTimeAxis->setEditText(x);
        window->cbValueAxis->setEditText(y1);
        window->cbValueAxis2->setEditText(y2);
    }
    graph::MonitoringChart& chart() { return *window->chrtMonitoring; }
    static QStringList items(const QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }
};

// Milliseconds since the epoch of 10:mm local time on the samples' day, the X value the chart
// holds for a date-time cell. The sample texts are read day first: "01/02/2024 10:00:00" must
// equal at(0), which is 1 February.
double at(int minute) {
    return double(QDateTime(QDate(2024, 2, 1), QTime(10, minute)).toMSecsSinceEpoch());
}

// A header row and three samples; Io goes negative so the scaled second curve must keep its sign.
const QList<QStringList> kSamples = {{"Time", "Busy", "Io"},
                                     {"01/02/2024 10:00:00", "10", "400"},
                                     {"01/02/2024 10:01:00", "40", "-800"},
                                     {"01/02/2024 10:02:00", "20", "200"}};

} // namespace

TEST_F(GraphWindowTest, TheGraphButtonOffersTheTitlesAndLaysTheEmptyChartOverTheEditor) {
    // Connecting and typing "busy" before the graph opens checks that filling the combo boxes with
    // titles leaves typed text as it was.
    TfmBrindle& w = connected();
    w.cbValueAxis->setEditText("busy");
    showGraph(kSamples);
    for (const QComboBox* combo : {w.cbTimeAxis, w.cbValueAxis, w.cbValueAxis2})
        EXPECT_EQ(items(combo), QStringList({"Time", "Busy", "Io"}));
    EXPECT_EQ(w.cbValueAxis->currentText(), "busy");
    EXPECT_TRUE(chart().isVisible());
    EXPECT_EQ(chart().Background(), QColor(221, 233, 240));
    EXPECT_EQ(chart().Title(), "");
    // Opening the graph alone draws nothing; points come only from the Display button.
    EXPECT_EQ(chart().PointCount(0) + chart().PointCount(1), 0);
    EXPECT_EQ(chart().SeriesColor(0), QColor(Qt::red));
    EXPECT_EQ(chart().SeriesColor(1), QColor(Qt::green));

    // The chart sits one pixel inside the editor on every side, and the controls hang from its
    // bottom edge, so their Y positions are checked against the editor's height.
    const QRect editor = w.reSQLs->geometry();
    EXPECT_EQ(chart().geometry(), editor.adjusted(1, 1, -1, -1));
    const int h = editor.height();
    EXPECT_EQ(w.btSetGraph->pos(), QPoint(7, h - 27));
    EXPECT_EQ(w.cbValueAxis2->pos(), QPoint(392, h - 27));
    EXPECT_EQ(w.cbSetRatio->pos(), QPoint(537, h - 24));
    EXPECT_EQ(w.lbTimeAxis->pos(), QPoint(63, h - 22));

    // Dragging the splitter keeps the chart over the editor.
    w.spSplit->setSizes({300, 150});
    // Lets the splitter's resize reach the editor and chart before their geometries are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(chart().geometry(), w.reSQLs->geometry().adjusted(1, 1, -1, -1));
}

TEST_F(GraphWindowTest, DisplayDrawsBothCurvesOverTimeWithTheDerivedRatio) {
    TfmBrindle& w = showGraph(kSamples);
    // Column names match in any case: "time" and "IO" pick Time and Io.
    choose("time", "Busy", "IO");
    w.btSetGraph->click();
    EXPECT_TRUE(chart().XIsDateTime());
    EXPECT_EQ(chart().DateTimeFormat(), "dd/MM/yyyy hh:mm");
    EXPECT_EQ(chart().Points(0), QList<QPointF>({{at(0), 10}, {at(1), 40}, {at(2), 20}}));
    // The ratio written to edRatio scales the Io curve: 400 × 0.05 = 20, -800 × 0.05 = -40, 200 ×
    // 0.05 = 10.
    EXPECT_EQ(chart().Points(1), QList<QPointF>({{at(0), 20}, {at(1), -40}, {at(2), 10}}));
    EXPECT_EQ(w.edRatio->text(), "0.05");
    // Panel 1 stays empty when every cell reads.
    EXPECT_EQ(w.PanelText(1), "");

    // Unticked, the typed ratio is used as it stands.
    w.cbSetRatio->setChecked(false);
    w.edRatio->setText("0.5");
    w.btSetGraph->click();
    // The typed 0.5 scales Io as it stands: 400 × 0.5 = 200, -800 × 0.5 = -400.
    EXPECT_EQ(chart().Points(1), QList<QPointF>({{at(0), 200}, {at(1), -400}, {at(2), 100}}));
    EXPECT_EQ(w.edRatio->text(), "0.5");

    // Y-2 left empty: one curve, and the ratio is not touched.
    w.cbSetRatio->setChecked(true);
    choose("Time", "Busy", "");
    w.btSetGraph->click();
    EXPECT_EQ(chart().PointCount(0), 3);
    EXPECT_EQ(chart().PointCount(1), 0);
    // With no Y-2 curve the ratio is neither derived nor written, even with the box ticked again.
    EXPECT_EQ(w.edRatio->text(), "0.5");

    // A number column as X.
    choose("Busy", "Io", "");
    w.btSetGraph->click();
    EXPECT_FALSE(chart().XIsDateTime());
    // Number X values are sorted: rows (10, 400), (40, -800), (20, 200) come out in X order 10,
    // 20, 40.
    EXPECT_EQ(chart().Points(0), QList<QPointF>({{10, 400}, {20, 200}, {40, -800}}));
    // The date-time format set by the first Display stays, though X is now a number.
    EXPECT_EQ(chart().DateTimeFormat(), "dd/MM/yyyy hh:mm");
}

TEST_F(GraphWindowTest, ACellThatDoesNotReadSaysGraghErrorAndKeepsTheEarlierPoints) {
    // The fourth row repeats the header, so its Time cell fails to read as a date on the third
    // data row.
    TfmBrindle& w = showGraph({{"Time", "Busy"},
                               {"01/02/2024 10:00:00", "10"},
                               {"01/02/2024 10:01:00", "11"},
                               {"Time", "Busy"},
                               {"01/02/2024 10:03:00", "13"}});
    choose("Time", "Busy", "");
    w.btSetGraph->click();
    EXPECT_EQ(w.PanelText(1), "Gragh Error: \"Time\" is not a valid date and time (row 3)");
    // Points read before the failing row stay; the row after it is not drawn.
    EXPECT_EQ(chart().Points(0), QList<QPointF>({{at(0), 10}, {at(1), 11}}));

    // Nothing matched: the chart is emptied and nothing is said.
    w.SetPanelText(1, "");
    choose("Time", "nothing", "none");
    w.btSetGraph->click();
    EXPECT_EQ(chart().PointCount(0), 0);
    EXPECT_EQ(w.PanelText(1), "");
}

TEST_F(GraphWindowTest, EmptyWideOrExtremeGridsDrawWithoutHarm) {
    TfmBrindle& w = connected();
    w.reSQLs->setPlainText("select 1");
    // The grid as Clear Results leaves it.
    w.bbtClearaResults->click();
    w.sbGraph->click();
    w.btSetGraph->click();
    EXPECT_EQ(chart().PointCount(0) + chart().PointCount(1), 0);

    QStringList titles;
    QStringList values;
    // 300 columns titled C0 to C299, each value equal to its column number; two identical rows.
    for (int c = 0; c < 300; ++c) {
        titles.append(QStringLiteral("C%1").arg(c));
        values.append(QString::number(c));
    }
    showGraph({titles, values, values});
    EXPECT_EQ(w.cbValueAxis2->count(), 300);
    choose("C299", "C1", "C298");
    w.btSetGraph->click();
    // X is C299 and Y-1 is C1 on both rows, so two equal points (299, 1).
    EXPECT_EQ(chart().Points(0), QList<QPointF>({{299, 1}, {299, 1}}));

    // 1e308 and -1e308 read as finite numbers, while "NaN" on row 2 fails to read.
    showGraph({{"N", "Big", "Odd"}, {"1", "1e308", "1"}, {"2", "-1e308", "NaN"}, {"3", "5", "1"}});
    choose("N", "Big", "");
    w.btSetGraph->click();
    EXPECT_EQ(chart().PointCount(0), 3);
    // Grabbing renders the whole window, so the chart is painted over the extreme Y range.
    EXPECT_FALSE(w.grab().isNull());
    choose("N", "Big", "Odd");
    w.btSetGraph->click();
    EXPECT_EQ(w.PanelText(1), "Gragh Error: \"NaN\" is not a valid number (row 2)");
    // Only row 1's point stays, as when a date fails to read.
    EXPECT_EQ(chart().PointCount(0), 1);
    EXPECT_FALSE(w.grab().isNull());
    // The editor's text is left unchanged by everything above.
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 1");
}

TEST_F(GraphWindowTest, EscapeHidesTheChartAndTheGraphButtonBringsItBackEmpty) {
    TfmBrindle& w = showGraph(kSamples);
    choose("Time", "Busy", "Io");
    w.btSetGraph->click();
    w.reSQLs->setFocus();
    // Escape in the editor hides the chart and its controls; the graph button shows them again
    // with an emptied chart, so Display must be clicked again to draw.
    QTest::keyClick(w.reSQLs, Qt::Key_Escape);
    EXPECT_FALSE(chart().isVisible());
    EXPECT_FALSE(w.btSetGraph->isVisible());
    w.sbGraph->click();
    EXPECT_TRUE(chart().isVisible());
    EXPECT_TRUE(w.cbValueAxis->isVisible());
    EXPECT_EQ(chart().PointCount(0) + chart().PointCount(1), 0);
}
