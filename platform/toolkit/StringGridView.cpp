#include "platform/toolkit/StringGridView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace toolkit {

StringGridView::StringGridView(StringGrid* grid, QWidget* parent)
    : QTableView(parent), grid_(grid) {
    setModel(grid);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setWordWrap(false);
    connect(grid, &StringGrid::Click, this, &StringGridView::followGrid);
    // The table view draws every row shown again whenever the row count changes;
    // rowsCounted lets it do so only when the new rows can be seen.
    disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int, int)), this,
               SLOT(rowCountChanged(int, int)));
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this,
            &StringGridView::rowsCounted);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &StringGridView::columnDragged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StringGridView::followSelection);
}

void StringGridView::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
}

void StringGridView::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setMinimumSectionSize(
        std::min(height, verticalHeader()->minimumSectionSize()));
}

void StringGridView::SetColWidths(std::initializer_list<int> widths) {
    int column = 0;
    for (int width : widths)
        setColumnWidth(column++, width);
}

void StringGridView::rowsCounted(int oldCount, int newCount) {
    // Rows added below the last one shown change only the scroll bar: drawing the
    // rows shown again for every batch of a long result would cost more than placing it.
    if (newCount > oldCount && oldCount > 0 &&
        rowViewportPosition(oldCount) >= viewport()->height()) {
        updateGeometries();
        return;
    }
    QTableView::rowCountChanged(oldCount, newCount);
}

void StringGridView::followGrid() {
    const int row = grid_->Row() - 1;
    if (row < 0)
        return;
    const QModelIndex index = grid_->index(row, grid_->Col());
    if (index != currentIndex()) {
        following_ = true;
        setCurrentIndex(index);
        following_ = false;
    }
    scrollTo(index);
}

void StringGridView::followSelection() {
    const QItemSelection selected = selectionModel()->selection();
    // A grid always has a selection: with nothing selected it is the current cell, or the
    // current row in a grid that selects whole rows.
    if (selected.isEmpty()) {
        const bool wholeRows = selectionBehavior() == QAbstractItemView::SelectRows;
        grid_->SetSelection({wholeRows ? 0 : grid_->Col(), grid_->Row(),
                             wholeRows ? grid_->ColCount() - 1 : grid_->Col(), grid_->Row()});
        return;
    }
    GridRect rect{selected.front().left(), selected.front().top(), selected.front().right(),
                  selected.front().bottom()};
    for (const QItemSelectionRange& range : selected) {
        rect.Left = std::min(rect.Left, range.left());
        rect.Top = std::min(rect.Top, range.top());
        rect.Right = std::max(rect.Right, range.right());
        rect.Bottom = std::max(rect.Bottom, range.bottom());
    }
    // View rows are grid rows below the title row.
    ++rect.Top;
    ++rect.Bottom;
    grid_->SetSelection(rect);
}

void StringGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || following_)
        return;
    const int col = current.column();
    const int row = current.row() + 1;
    // A user who picks the cell that is already the grid's current one, before the view showed
    // it as current, has still clicked it.
    if (col == grid_->Col() && row == grid_->Row())
        emit grid_->Click();
    else
        grid_->SetCurrent(col, row);
}

void StringGridView::columnDragged(int logical, int oldVisual, int newVisual) {
    QHeaderView* header = horizontalHeader();
    {
        const QSignalBlocker undoQuietly(header);
        header->moveSection(newVisual, oldVisual);
    }
    Q_UNUSED(logical);
    grid_->MoveColumn(oldVisual, newVisual);
}

void StringGridView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), at.x(), at.y());
    if (event->button() == Qt::RightButton)
        return; // a right click leaves the current cell where it is
    QTableView::mousePressEvent(event);
}

void StringGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void StringGridView::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty())
        emit KeyPress(event->text().front());
    QTableView::keyPressEvent(event);
}

} // namespace toolkit
