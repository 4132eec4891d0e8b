// Looking columns up across the monitoring tables: the catalogue load behind
// "Get Monitoring &Tables", the columns of a table, the tables that have a
// column, the search by part of a name, and the column-name list beside them.

#include "app/paBrindles.h"
#include "catalogue/CatalogueQuery.h"
#include "catalogue/CatalogueStatements.h"
#include "catalogue/LookupGrid.h"
#include "platform/db/Ado.h"
#include "platform/toolkit/ComboItems.h"
#include "platform/toolkit/StringGridView.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Fills sgMonColumns with the rows of one lookup; the grid is reset only once
// the statement has opened, so one that fails leaves what was there.
void showLookup(TfmBrindle& w, const QStringList& lines) {
    const auto read = [&w](db::AdoQuery& query) {
        toolkit::StringGrid& grid = w.sgMonColumns->grid();
        catalogue::resetGrid(grid, catalogue::lookupTitles());
        w.repaint();
        catalogue::fillGrid(query, grid, catalogue::lookupFields());
        w.SetPanelText(1, QStringLiteral("Finished Getting Monitoring Tables"));
    };
    catalogue::showFailure(
        w, catalogue::runCatalogueQuery(w, lines, read, catalogue::FullLogging::Honoured));
}

// Reads the column names into sgAllCols and the same names, in the same order,
// into the list of cbMonColumns.
void loadColumnNames(TfmBrindle& w) {
    std::optional<QStringList> names; // set once the statement has opened
    const auto read = [&w, &names](db::AdoQuery& query) {
        toolkit::StringGrid& grid = w.sgAllCols->grid();
        catalogue::resetGrid(grid, catalogue::columnNameTitles());
        names.emplace();
        catalogue::fillGrid(query, grid, catalogue::columnNameFields(),
                            [&](int row) { names->append(grid.Cells(0, row)); });
        w.SetPanelText(1, QStringLiteral("Finished Loading Monitoring Tables"));
    };
    const std::optional<QString> failure = catalogue::runCatalogueQuery(
        w, catalogue::columnNamesQueryLines(), read, catalogue::FullLogging::Honoured);
    if (names)
        toolkit::setComboItems(w.cbMonColumns, *names);
    catalogue::showFailure(w, failure);
}

} // namespace

void TfmBrindle::bbtGetMonTablesClick() {
    if (!bLoggedIn || bRunning)
        return;
    // The SQL tab stays in front, so "All" of the composer leaves the user where they work.
    if (TabIndex() != 2) {
        SetTabIndex(1);
        tbTabChange();
    }
    // A table list that fails has reported itself; the column names still load.
    LoadMonTables(0, QStringLiteral("ASC"));
    SetPanelText(1, QStringLiteral("Getting Column Names..."));
    repaint();
    loadColumnNames(*this);
}

void TfmBrindle::sgMonTablesDblClick() {
    if (!bLoggedIn || bRunning)
        return;
    // The grid selects whole rows: its current cell is the table name in column 0.
    const toolkit::StringGrid& tables = sgMonTables->grid();
    showLookup(*this, catalogue::tableColumnsQueryLines(tables.Cells(0, tables.Row())));
}

void TfmBrindle::sgMonColumnsDblClick() {
    if (!bLoggedIn || bRunning)
        return;
    const toolkit::StringGrid& columns = sgMonColumns->grid();
    showLookup(*this, catalogue::columnTablesQueryLines(columns.Cells(1, columns.Row())));
}

void TfmBrindle::cbMonColumnsDblClick() {
    if (!bLoggedIn || bRunning)
        return;
    showLookup(*this, catalogue::columnSearchQueryLines(cbMonColumns->currentText()));
}

void TfmBrindle::cbMonColumnsKeyPress(QChar key) {
    if (key == QChar(13))
        cbMonColumnsDblClick();
}

void TfmBrindle::cbMonColumnsSelect() {
    toolkit::StringGrid& names = sgAllCols->grid();
    const QString chosen = cbMonColumns->currentText();
    for (int r = 0; r < names.RowCount(); ++r)
        if (names.Cells(0, r) == chosen) {
            names.SetRow(r);
            return;
        }
}

void TfmBrindle::sgAllColsDblClick() {
    const toolkit::StringGrid& names = sgAllCols->grid();
    const QString name = names.Cells(0, names.Row());
    cbMonColumns->setCurrentIndex(cbMonColumns->findText(name, Qt::MatchFixedString));
    cbMonColumns->setEditText(name);
    cbMonColumnsDblClick();
}

void TfmBrindle::sgMonColumnsSelectCell() {
    const toolkit::StringGrid& columns = sgMonColumns->grid();
    stMonColumn->setText(columns.Cells(2, columns.Row()));
}
