#include "platform/toolkit/StringGridView.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

using toolkit::StringGrid;
using toolkit::StringGridView;

namespace {

// Counts the paints of the view's rows.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Delayed layouts and the paints they ask for run in later passes of the loop.
void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

} // namespace

TEST(StringGridView, RowsAddedBelowTheRowsShownMoveOnlyTheScrollBar) {
    StringGrid grid(2, 101);
    for (int r = 1; r <= 100; ++r)
        grid.SetCells(0, r, QString::number(r));
    StringGridView view(&grid);
    view.resize(300, 200);
    view.show();
    settle();
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    const int rangeBefore = view.verticalScrollBar()->maximum();

    grid.SetRowCount(1001);
    grid.SetCells(0, 1000, QStringLiteral("last"));
    settle();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_GT(view.verticalScrollBar()->maximum(), rangeBefore);

    // Scrolled to, the new rows are drawn as any others.
    grid.SetRow(1000);
    settle();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(view.indexAt(view.visualRect(grid.index(999, 0)).center()), grid.index(999, 0));

    // Rows that land among those shown are drawn at once.
    grid.SetRowCount(3);
    grid.SetRow(1);
    settle();
    counter.paints = 0;
    grid.SetRowCount(4);
    settle();
    EXPECT_GT(counter.paints, 0);
}
