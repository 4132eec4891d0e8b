#pragma once

#include "platform/toolkit/PackedRow.h"

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

// The string grid: cells addressed column first, row 0 the title row (shown as
// the view's header), counts that include the title row and can be set. Cells
// cut off by a smaller count are emptied, so cells regained later start empty.
// Each row's cells are packed as UTF-8 in a block of their own (PackedRow.h),
// so a grid of short values takes a few bytes a cell, adding a row moves no
// other row, and writing a cell costs its row, never the grid.
namespace toolkit {

struct GridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const GridRect&) const = default;
};

class StringGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGrid(int colCount = 1, int rowCount = 2, QObject* parent = nullptr);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // A row's cells in column order, read in place; valid until the grid changes.
    const PackedRow& RowCells(int row) const { return rows_[std::size_t(row)]; }
    // Writes cells 0.. of a row at once from `cells`; the row's later cells keep
    // their text, and cells past the last column are left out.
    void SetRowCells(int row, const PackedRow& cells);

    int RowCount() const { return int(rows_.size()); }
    void SetRowCount(int rows);
    int ColCount() const { return colCount_; }
    void SetColCount(int cols);
    // The first row whose first cell is empty, or RowCount() when none is.
    int FirstRowWithEmptyFirstCell() const;

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);
    void SetCurrent(int col, int row);

    // Moves a column's cells, as dragging its title does.
    void MoveColumn(int from, int to);

    GridRect Selection() const { return selection_; }
    void SetSelection(GridRect rect);

    // Between BeginUpdate and EndUpdate, rows added and cells written reach the
    // views only at AnnounceChanges (and at EndUpdate), in one signal for all of
    // them: a loop that places thousands of rows announces them once a pump.
    // Removing rows or columns and moving a column announce at once, as always.
    void BeginUpdate();
    void EndUpdate();
    void AnnounceChanges();

    // Model for a view: data rows are grid rows 1.., row 0 is the header.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The current cell moved to a different cell, as a click on it would.
    void Click();
    // The selection rectangle was set, by the program or by a view.
    void SelectionSet();

private:
    // Cells written in rows the views already know, to be announced.
    struct ChangedCells {
        int top = 0;
        int bottom = -1;
        int left = 0;
        int right = -1;
        bool empty() const { return bottom < top; }
        void add(int row, int firstCol, int lastCol);
    };

    void cellsWritten(int row, int firstCol, int lastCol);
    void firstCellEmptied(int row) const;
    void announceIfNotUpdating();

    int colCount_;
    std::vector<PackedRow> rows_;
    // The rows the views know: all of them, except inside BeginUpdate/EndUpdate.
    int shownRows_;
    int updating_ = 0;
    ChangedCells changedData_;
    ChangedCells changedTitles_;
    // Rows 0 .. filledFirstCells_ - 1 all hold text in their first cell: the
    // search for the first empty one resumes here instead of at row 0.
    mutable int filledFirstCells_ = 0;
    std::string encoded_; // a cell's bytes on their way into its row
    int col_ = 0;
    int row_ = 1;
    GridRect selection_;
};

} // namespace toolkit
