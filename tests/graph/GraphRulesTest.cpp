// Reading the grid's texts back into values, and turning the grid into the
// points of the two curves.

#include "graph/GraphPoints.h"
#include "graph/GraphValues.h"
#include "graph/Y2Ratio.h"
#include "platform/toolkit/ProcessSettings.h"
#include "platform/toolkit/StringGrid.h"

#include <gtest/gtest.h>
#include <limits>

using namespace graph;

namespace {

// Process settings changed for one test.
class SettingsScope {
public:
    SettingsScope() : saved_(toolkit::processSettings()) {}
    ~SettingsScope() { toolkit::processSettings() = saved_; }

private:
    toolkit::ProcessSettings saved_;
};

std::unique_ptr<toolkit::StringGrid> gridOf(const QList<QStringList>& rows) {
    auto grid = std::make_unique<toolkit::StringGrid>(int(rows.front().size()), int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->SetCells(c, r, rows[r][c]);
    return grid;
}

double at(int day, int hour, int minute, int second = 0) {
    return double(QDateTime(QDate(2024, 2, day), QTime(hour, minute, second)).toMSecsSinceEpoch());
}

GraphChoice choice(const char* x, const char* y1, const char* y2, bool setRatio = false,
                   const char* ratio = "1") {
    return {x, y1, y2, setRatio, ratio};
}

const QList<QStringList> kSamples = {{"Time", "Busy", "Io"},
                                     {"01/02/2024 10:15:00", "40", "2"},
                                     {"01/02/2024 10:14:00", "30", "-4"},
                                     {"01/02/2024 10:16", "50", "1"}};

} // namespace

TEST(GraphValues, DateTimesReadInTheShortDateOrderWithOptionalSeconds) {
    const std::pair<const char*, QDateTime> readable[] = {
        {"01/02/2024 10:15:00", QDateTime(QDate(2024, 2, 1), QTime(10, 15))},
        {"1/2/2024 9:05", QDateTime(QDate(2024, 2, 1), QTime(9, 5))},
        {"29/02/2024", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"  31/12/1999 23:59:59 ", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
    };
    for (const auto& [text, value] : readable)
        EXPECT_EQ(readDateTime(text), value) << text;
    for (const char* text : {"", "Time", "2024-02-01", "30/02/2024", "01/02/24", "01/13/2024",
                             "01/02/2024 24:00", "01/02/2024 10", "01/02/2024 10:15 PM",
                             "01/02/2024 10:15:00.5", "01/02/2024T10:15", "+1/02/2024"})
        EXPECT_FALSE(readDateTime(text)) << text;

    const SettingsScope scope;
    toolkit::processSettings().shortDateFormat = "MM-dd-yyyy";
    toolkit::processSettings().dateSeparator = u'-';
    toolkit::processSettings().timeSeparator = u'.';
    EXPECT_EQ(readDateTime("02-01-2024 10.15"), QDateTime(QDate(2024, 2, 1), QTime(10, 15)));
    EXPECT_FALSE(readDateTime("01/02/2024 10:15"));
}

TEST(GraphValues, NumbersReadWithTheDecimalSeparatorAndStayFinite) {
    const std::pair<const char*, double> readable[] = {
        {"12", 12},       {"-0.5", -0.5},
        {"+3.", 3},       {".25", 0.25},
        {" 7 ", 7},       {"1E-3", 1e-3},
        {"1e308", 1e308}, {"-1.7976931348623157e308", -1.7976931348623157e308},
    };
    for (const auto& [text, value] : readable)
        EXPECT_EQ(readFloat(text), value) << text;
    for (const char* text : {"", "NaN", "nan", "inf", "-Infinity", "1e309", "1,5", "1 000", "0x10",
                             "12abc", "e5", "."})
        EXPECT_FALSE(readFloat(text)) << text;

    EXPECT_EQ(formatFloat(5), "5");
    EXPECT_EQ(formatFloat(0.25), "0.25");
    for (const double value : {0.5, 1e308, -2.5e-300, 123456789012345.0})
        EXPECT_EQ(readFloat(formatFloat(value)), value) << value;
    EXPECT_NEAR(*readFloat(formatFloat(1.0 / 3)), 1.0 / 3, 1e-15);

    const SettingsScope scope;
    toolkit::processSettings().decimalSeparator = u',';
    EXPECT_EQ(readFloat("1,5"), 1.5);
    EXPECT_FALSE(readFloat("1.5"));
    EXPECT_EQ(formatFloat(0.25), "0,25");
}

TEST(GraphValues, IntegersAreDigitsWithAnOptionalSign) {
    EXPECT_EQ(readInteger("42"), 42);
    EXPECT_EQ(readInteger("-7"), -7);
    EXPECT_EQ(readInteger("+3"), 3);
    for (const char* text : {"", " 4", "4.0", "1e3", "99999999999999999999", "x"})
        EXPECT_FALSE(readInteger(text)) << text;
}

TEST(GraphPoints, ColumnsMatchTheirTitleWhateverTheCaseOfItsLetters) {
    const auto grid = gridOf({{"Time", "Busy", "BUSY", ""}, {"", "", "", ""}});
    EXPECT_EQ(findColumn(*grid, "busy"), 1);
    EXPECT_EQ(findColumn(*grid, "TIME"), 0);
    EXPECT_EQ(findColumn(*grid, "Bus"), -1);
    EXPECT_EQ(findColumn(*grid, ""), 3);
    EXPECT_EQ(columnTitles(*grid), QStringList({"Time", "Busy", "BUSY", ""}));
}

TEST(GraphPoints, ADateTimeColumnPlotsEachSampleAtItsTimeInTimeOrder) {
    const GraphPlot plot = plotGrid(*gridOf(kSamples), choice("time", "busy", "Io"));
    EXPECT_TRUE(plot.chosen);
    EXPECT_EQ(plot.xAxis, XAxisKind::DateTime);
    EXPECT_EQ(plot.series1,
              QList<QPointF>({{at(1, 10, 14), 30}, {at(1, 10, 15), 40}, {at(1, 10, 16), 50}}));
    EXPECT_EQ(plot.series2,
              QList<QPointF>({{at(1, 10, 14), -4}, {at(1, 10, 15), 2}, {at(1, 10, 16), 1}}));
    EXPECT_FALSE(plot.error);
    EXPECT_FALSE(plot.derivedRatio);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(at(1, 10, 15)))
                  .toString(QString::fromLatin1(kTimeAxisLabelFormat)),
              "01/02/2024 10:15");
}

TEST(GraphPoints, ANumberColumnGivesItsIntegersAndTheRowIndexForAnythingElse) {
    const auto grid = gridOf({{"Sample", "Busy"}, {"10", "1"}, {"ten", "2"}, {"-3", "3"}});
    const GraphPlot chosenX = plotGrid(*grid, choice("sample", "Busy", ""));
    EXPECT_EQ(chosenX.xAxis, XAxisKind::Number);
    EXPECT_EQ(chosenX.series1, QList<QPointF>({{-3, 3}, {2, 2}, {10, 1}}));

    // Without a time column the grid's second column supplies x.
    const auto second = gridOf({{"Busy", "Row"}, {"5", "100"}, {"6", "x"}});
    EXPECT_EQ(plotGrid(*second, choice("", "busy", "")).series1,
              QList<QPointF>({{2, 6}, {100, 5}}));
    const auto lone = gridOf({{"Busy"}, {"5"}});
    const GraphPlot nothing = plotGrid(*lone, choice("", "Busy", ""));
    EXPECT_TRUE(nothing.series1.isEmpty());
    EXPECT_FALSE(nothing.error);
}

TEST(GraphPoints, RowsWithoutXOrWithoutAChosenY1AreLeftOut) {
    const auto grid = gridOf({{"Time", "Busy", "Io"},
                              {"01/02/2024 10:00", "1", "7"},
                              {"", "2", "8"},
                              {"01/02/2024 10:02", "", "9"},
                              {"01/02/2024 10:03", "4", "10"}});
    const GraphPlot both = plotGrid(*grid, choice("Time", "Busy", "Io"));
    EXPECT_EQ(both.series1, QList<QPointF>({{at(1, 10, 0), 1}, {at(1, 10, 3), 4}}));
    EXPECT_EQ(both.series2.size(), 2);
    // With only Y-2 chosen, only the X cell decides.
    const GraphPlot y2Only = plotGrid(*grid, choice("Time", "none", "Io"));
    EXPECT_TRUE(y2Only.series1.isEmpty());
    EXPECT_EQ(y2Only.series2,
              QList<QPointF>({{at(1, 10, 0), 7}, {at(1, 10, 2), 9}, {at(1, 10, 3), 10}}));
    EXPECT_FALSE(plotGrid(*grid, choice("Time", "nothing", "")).chosen);
}

TEST(GraphPoints, TheFirstCellThatDoesNotReadStopsTheDrawingAndKeepsEarlierRows) {
    struct Case {
        QList<QStringList> rows;
        GraphChoice choice;
        const char* says;
    };
    const Case cases[] = {
        // A title row repeated inside the grid is no date-time.
        {{{"Time", "Busy"}, {"01/02/2024 10:00", "1"}, {"Time", "Busy"}, {"01/02/2024 10:01", "2"}},
         choice("Time", "Busy", ""),
         "\"Time\" is not a valid date and time (row 2)"},
        {{{"Time", "Busy"}, {"01/02/2024 10:00", "1"}, {"01/02/2024 10:01", "NaN"}},
         choice("Time", "Busy", ""),
         "\"NaN\" is not a valid number (row 2)"},
        {{{"Time", "Busy", "Io"}, {"01/02/2024 10:00", "1", "1"}, {"01/02/2024 10:01", "2", ""}},
         choice("Time", "Busy", "Io"),
         "\"\" is not a valid number (row 2)"},
        {{{"Time", "Busy", "Io"},
          {"01/02/2024 10:00", "1", "1"},
          {"01/02/2024 10:01", "2", "1e308"}},
         choice("Time", "Busy", "Io", false, "10"),
         "1e+308 times the ratio 10 is out of range (row 2)"},
    };
    for (const Case& c : cases) {
        const GraphPlot plot = plotGrid(*gridOf(c.rows), c.choice);
        EXPECT_EQ(plot.error, QString(c.says));
        EXPECT_EQ(plot.series1, QList<QPointF>({{at(1, 10, 0), 1}})) << c.says;
    }
}

TEST(GraphPoints, TheY2RatioIsTypedOrDerivedFromTheLargestValues) {
    EXPECT_EQ(y2Ratio(100, 20, true), 5);
    EXPECT_EQ(y2Ratio(100, 20, false), 1);
    EXPECT_EQ(y2Ratio(0, 20, true), 1);
    EXPECT_EQ(y2Ratio(100, 0, true), 1);
    EXPECT_EQ(y2Ratio(1, 4, true), 0.25);

    const auto grid = gridOf({{"Time", "Busy", "Io"},
                              {"01/02/2024 10:00", "100", "-20"},
                              {"01/02/2024 10:01", "-50", "10"}});
    const GraphPlot typed = plotGrid(*grid, choice("Time", "Busy", "Io", false, "2"));
    EXPECT_EQ(typed.series2, QList<QPointF>({{at(1, 10, 0), -40}, {at(1, 10, 1), 20}}));
    EXPECT_FALSE(typed.derivedRatio);
    const GraphPlot unreadable = plotGrid(*grid, choice("Time", "Busy", "Io", false, "two"));
    EXPECT_EQ(unreadable.series2, QList<QPointF>({{at(1, 10, 0), -20}, {at(1, 10, 1), 10}}));

    const GraphPlot derived = plotGrid(*grid, choice("Time", "Busy", "Io", true, "2"));
    EXPECT_EQ(derived.derivedRatio, 5);
    EXPECT_EQ(derived.series2, QList<QPointF>({{at(1, 10, 0), -100}, {at(1, 10, 1), 50}}));
    const GraphPlot alone = plotGrid(*grid, choice("Time", "", "Io", true, "2"));
    EXPECT_EQ(alone.derivedRatio, 1);
    EXPECT_EQ(alone.series2, QList<QPointF>({{at(1, 10, 0), -20}, {at(1, 10, 1), 10}}));
}

TEST(GraphPoints, ADerivedRatioOutOfRangeDrawsNoY2CurveAndSaysSo) {
    const auto grid = gridOf({{"Time", "Busy", "Io"},
                              {"01/02/2024 10:00", "1e300", "1e-300"},
                              {"01/02/2024 10:01", "2", "0"}});
    const GraphPlot plot = plotGrid(*grid, choice("Time", "Busy", "Io", true));
    EXPECT_EQ(plot.error, QString("the Y-2 values cannot be brought onto the Y-1 scale"));
    EXPECT_FALSE(plot.derivedRatio);
    EXPECT_EQ(plot.series1.size(), 2);
    EXPECT_TRUE(plot.series2.isEmpty());
}
