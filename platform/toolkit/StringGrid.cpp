/*
 * Keeps the grid as one PackedRow per row and serves it to views as a table model whose rows are
 * grid rows 1 on, with row 0 feeding the horizontal header. Writes record the touched area in
 * changedData_ or changedTitles_, and added rows are counted against shownRows_. AnnounceChanges
 * turns both into model signals, either at once or, between BeginUpdate and EndUpdate, later.
 * filledFirstCells_ is a cursor that only the search moves forward.
 */
#include "platform/toolkit/StringGrid.h"

#include "platform/toolkit/CellUtf8.h"

#include <algorithm>
#include <utility>

namespace toolkit {

// Widens a bounding box: e.g. add(3,1,1) then add(5,0,2) give rows 3..5, columns 0..2.
void StringGrid::ChangedCells::add(int row, int firstCol, int lastCol) {
    if (empty()) {
        *this = {row, row, firstCol, lastCol};
        return;
    }
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    left = std::min(left, firstCol);
    right = std::max(right, lastCol);
}

// At least one column and one row; the current row starts at 1 when a data row exists, else at the
// title row.
StringGrid::StringGrid(int colCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent), colCount_(std::max(colCount, 1)),
      rows_(std::size_t(std::max(rowCount, 1))), shownRows_(int(rows_.size())),
      row_(rows_.size() > 1 ? 1 : 0) {}

QString StringGrid::Cells(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount())
        return {};
    const PackedRow& cells = rows_[std::size_t(row)];
    return decodeCellUtf8(cells.cell(col), cells.mayHoldLoneSurrogate());
}

void StringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount())
        return;
    // Sized for the worst case of kMaxUtf8BytesPerUnit bytes per UTF-16 unit, and the buffer is
    // kept between calls. Passing colCount_ as the hint gives a row's first block room for every
    // column's end.
    encoded_.resize(std::size_t(text.size() * kMaxUtf8BytesPerUnit));
    bool loneSurrogate = false;
    const char* end = encodeCellUtf8(text, encoded_.data(), loneSurrogate);
    rows_[std::size_t(row)].setCell(col, {encoded_.data(), std::size_t(end - encoded_.data())},
                                    loneSurrogate, colCount_);
    // Only emptying moves the cursor back; a filled first cell is found by the search itself.
    if (col == 0 && text.isEmpty())
        firstCellEmptied(row);
    cellsWritten(row, col, col);
}

void StringGrid::SetRowCells(int row, const PackedRow& cells) {
    if (row < 0 || row >= RowCount() || cells.cellCount() == 0)
        return;
    PackedRow& target = rows_[std::size_t(row)];
    const int written = std::min(cells.cellCount(), colCount_);
    // A wider source is written cell by cell up to the last column, each cell given the source
    // row's flag; otherwise overwriteLeading copies it in one piece.
    if (cells.cellCount() > colCount_) {
        for (int c = 0; c < written; ++c)
            target.setCell(c, cells.cell(c), cells.mayHoldLoneSurrogate(), colCount_);
    } else {
        target.overwriteLeading(cells);
    }
    if (cells.cell(0).empty())
        firstCellEmptied(row);
    cellsWritten(row, 0, written - 1);
}

void StringGrid::SetRowCount(int rows) {
    rows = std::max(rows, 1);
    if (rows == RowCount())
        return;
    if (rows > RowCount()) {
        // New rows have no block and stay unannounced until AnnounceChanges.
        rows_.resize(std::size_t(rows));
        announceIfNotUpdating();
        return;
    }
    // The views catch up first, so that they lose exactly the rows cut off.
    AnnounceChanges();
    // Model rows are grid rows minus one: cutting 10 grid rows to 6 removes model rows 5..8.
    beginRemoveRows({}, rows - 1, RowCount() - 2);
    rows_.resize(std::size_t(rows));
    shownRows_ = rows;
    endRemoveRows();
    row_ = std::min(row_, rows - 1);
    filledFirstCells_ = std::min(filledFirstCells_, rows);
}

void StringGrid::SetColCount(int cols) {
    cols = std::max(cols, 1);
    if (cols == colCount_)
        return;
    AnnounceChanges();
    beginResetModel();
    // Cut cells are emptied so that a wider count later finds them empty; growing needs no row
    // change, since cells past a row's end read as empty.
    if (cols < colCount_)
        for (PackedRow& row : rows_)
            row.truncate(cols);
    colCount_ = cols;
    col_ = std::min(col_, colCount_ - 1);
    endResetModel();
}

// Resumes from the cursor, which is mutable so that this const search can advance it, so repeated
// calls do not rescan filled rows.
int StringGrid::FirstRowWithEmptyFirstCell() const {
    while (filledFirstCells_ < RowCount() && !rows_[std::size_t(filledFirstCells_)].cell(0).empty())
        ++filledFirstCells_;
    return filledFirstCells_;
}

void StringGrid::MoveColumn(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= colCount_ || to >= colCount_)
        return;
    AnnounceChanges();
    beginResetModel();
    for (PackedRow& row : rows_)
        row.moveCell(from, to);
    // Column 0's contents changed in every row, so the cursor starts over.
    if (std::min(from, to) == 0)
        filledFirstCells_ = 0;
    endResetModel();
}

void StringGrid::SetRow(int row) {
    SetCurrent(col_, row);
}

void StringGrid::SetCol(int col) {
    SetCurrent(col, row_);
}

void StringGrid::SetCurrent(int col, int row) {
    col = std::clamp(col, 0, colCount_ - 1);
    row = std::clamp(row, 0, RowCount() - 1);
    if (col == col_ && row == row_)
        return;
    // A view follows the current cell, so it must know the row first.
    AnnounceChanges();
    col_ = col;
    row_ = row;
    emit Click();
}

void StringGrid::SetSelection(GridRect rect) {
    if (rect == selection_)
        return;
    selection_ = rect;
    emit SelectionSet();
}

void StringGrid::BeginUpdate() {
    ++updating_;
}

void StringGrid::EndUpdate() {
    // Calls nest: only the outermost EndUpdate announces.
    if (--updating_ == 0)
        AnnounceChanges();
}

void StringGrid::AnnounceChanges() {
    if (RowCount() > shownRows_) {
        // E.g. shownRows_ 3 and RowCount() 7: model rows 2..5 are inserted.
        beginInsertRows({}, shownRows_ - 1, RowCount() - 2);
        shownRows_ = RowCount();
        endInsertRows();
    }
    if (!changedData_.empty()) {
        const ChangedCells changed = std::exchange(changedData_, {});
        // Grid rows shift down by one to model rows; title changes go out as header sections.
        emit dataChanged(index(changed.top - 1, changed.left),
                         index(changed.bottom - 1, changed.right));
    }
    if (!changedTitles_.empty()) {
        const ChangedCells changed = std::exchange(changedTitles_, {});
        emit headerDataChanged(Qt::Horizontal, changed.left, changed.right);
    }
}

void StringGrid::cellsWritten(int row, int firstCol, int lastCol) {
    // Rows the views do not know yet come with their insertion.
    if (row >= shownRows_)
        return;
    (row == 0 ? changedTitles_ : changedData_).add(row, firstCol, lastCol);
    announceIfNotUpdating();
}

void StringGrid::firstCellEmptied(int row) const {
    filledFirstCells_ = std::min(filledFirstCells_, row);
}

void StringGrid::announceIfNotUpdating() {
    if (updating_ == 0)
        AnnounceChanges();
}

int StringGrid::rowCount(const QModelIndex& parent) const {
    // The title row is not a model row.
    return parent.isValid() ? 0 : shownRows_ - 1;
}

int StringGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_;
}

QVariant StringGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return Cells(index.column(), index.row() + 1);
}

bool StringGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    SetCells(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant StringGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= colCount_)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Cells(section, 0);
}

Qt::ItemFlags StringGrid::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) |
           (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

} // namespace toolkit
