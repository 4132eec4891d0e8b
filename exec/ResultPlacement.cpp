#include "exec/ResultPlacement.h"

#include "platform/db/Ado.h"
#include "platform/db/ValueText.h"
#include "platform/toolkit/PackedRow.h"
#include "platform/toolkit/Pump.h"
#include "platform/toolkit/StringGrid.h"

#include <QElapsedTimer>
#include <stdexcept>

namespace exec {

namespace {

QString rowsText(const toolkit::StringGrid& grid) {
    return QStringLiteral("...Rows: %1...").arg(grid.RowCount() - 1);
}

void growTo(toolkit::StringGrid& grid, int row) {
    if (row > kMaxGridRow)
        throw std::runtime_error("Grid index out of range");
    grid.SetRowCount(row + 1);
}

// The grid's views hear of the placed rows at each pump until they know a
// screenful, then at most ten times a second, and once more at the end however
// placing ends. Each time costs the table view a new layout of all its rows and a
// redraw of its scroll bar, more than placing a slice's rows itself.
class HeldGridChanges {
public:
    explicit HeldGridChanges(toolkit::StringGrid& grid) : grid_(grid) {
        grid_.BeginUpdate();
        sinceAnnounced_.start();
    }
    ~HeldGridChanges() { grid_.EndUpdate(); }
    HeldGridChanges(const HeldGridChanges&) = delete;
    HeldGridChanges& operator=(const HeldGridChanges&) = delete;

    void pumped() {
        // The model's row count is what the views know, not what the grid holds.
        if (grid_.rowCount() >= kScreenfulRows && sinceAnnounced_.elapsed() < kAnnouncementMs)
            return;
        grid_.AnnounceChanges();
        sinceAnnounced_.start();
    }

private:
    static constexpr int kAnnouncementMs = 100;
    static constexpr int kScreenfulRows = 100;

    toolkit::StringGrid& grid_;
    QElapsedTimer sinceAnnounced_;
};

} // namespace

int nextFreeRow(const toolkit::StringGrid& grid) {
    return grid.FirstRowWithEmptyFirstCell();
}

int prepareAppend(toolkit::StringGrid& grid, int columns) {
    const int r = nextFreeRow(grid);
    if (grid.RowCount() == r)
        growTo(grid, r);
    if (columns > grid.ColCount())
        grid.SetColCount(columns);
    return r;
}

bool placeResult(db::AdoQuery& query, toolkit::StringGrid& grid, int r, bool keepTitle,
                 QStringList& fieldNames, toolkit::Pump& pump, const PlacementHooks& hooks) {
    fieldNames = query.FieldNames();
    const int columns = int(fieldNames.size());
    HeldGridChanges held(grid);
    if (!keepTitle || r == 0)
        for (int c = 0; c < columns; ++c)
            grid.SetCells(c, r, fieldNames[c]);
    if (keepTitle && r > 0)
        --r;
    toolkit::PackedRow values; // one block, reused for every row
    bool grew = false;
    while (!query.Eof()) {
        ++r;
        const bool grows = r >= grid.RowCount();
        if (grows) {
            // The row limit ends placing here: the count of the rows placed so far is
            // the last progress text, even when no pump was due for it.
            if (r > kMaxGridRow && grew)
                hooks.showProgress(rowsText(grid));
            growTo(grid, r);
        }
        values.clear();
        for (int c = 0; c < columns; ++c)
            db::appendValueCell(query.FieldValue(c), values);
        grid.SetRowCells(r, values);
        if (grows) {
            grew = true;
            if (pump.Tick()) {
                // The rows reach the view after the pump and are drawn at the next one,
                // so a result placed within a slice draws the grid once, when it ends.
                held.pumped();
                hooks.showProgress(rowsText(grid));
            }
            if (hooks.abortRequested()) {
                query.Close();
                hooks.showProgress(rowsText(grid) + QStringLiteral(" [aborted]"));
                return false;
            }
        }
        query.Next();
    }
    if (grew)
        hooks.showProgress(rowsText(grid));
    return true;
}

} // namespace exec
