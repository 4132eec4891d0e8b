// The list of monitoring tables on the MonTables tab: loading it, sorting it
// with the four buttons over its columns, showing the chosen table's
// description and requirements, and Enter to list the table's columns.

#include "app/paBrindles.h"
#include "catalogue/CatalogueQuery.h"
#include "catalogue/CatalogueStatements.h"
#include "catalogue/MonTablesGrid.h"
#include "catalogue/MonTablesSort.h"
#include "platform/toolkit/ComboItems.h"
#include "platform/toolkit/StringGridView.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace {

// The button's "tag" property holds its sort state; a missing or non-numeric tag reads as 0, which
// both step functions treat like any tag other than 1.
int tagOf(const QToolButton* button) {
    return button->property("tag").toInt();
}

// column is the zero-based grid column passed on to ORDER BY. The tag flips before the load, so it
// flips even when the statement then fails.
void sortOnServer(TfmBrindle& w, QToolButton* button, int column) {
    if (!w.bLoggedIn || w.bRunning)
        return;
    const catalogue::ServerSortStep step = catalogue::serverSortStep(tagOf(button));
    button->setProperty("tag", step.nextTag);
    w.LoadMonTables(column, step.direction);
}

} // namespace

// The grid, the cleared cbTbl list and its edit text are all reset inside read, so they change
// only once the statement has opened; a failed open leaves the previous list in place.
void TfmBrindle::LoadMonTables(int sortColumn, const QString& direction) {
    if (!bLoggedIn || bRunning)
        return;
    SetPanelText(1, QStringLiteral("Getting Monitoring Tables"));
    // Repaints so that the panel text shows before the query runs.
    repaint();
    const auto read = [this](db::AdoQuery& query) {
        toolkit::StringGrid& grid = sgMonTables->grid();
        catalogue::prepareMonTablesGrid(grid);
        toolkit::clearComboItems(cbTbl);
        cbTbl->clearEditText();
        catalogue::fillMonTablesGrid(query, grid, slMonRequirements);
        SetPanelText(1, QStringLiteral("Finished Getting Monitoring Tables"));
    };
    catalogue::showFailure(*this, catalogue::runCatalogueQuery(
                                      *this, catalogue::monTablesQueryLines(sortColumn, direction),
                                      read, catalogue::FullLogging::Honoured));
}

void TfmBrindle::sbSort1Click() {
    sortOnServer(*this, sbSort1, 0);
}

void TfmBrindle::sbSort2Click() {
    sortOnServer(*this, sbSort2, 1);
}

void TfmBrindle::sbSort3Click() {
    sortOnServer(*this, sbSort3, 2);
}

// The fourth column is computed locally, so this sort regroups the grid in place instead of asking
// the server.
void TfmBrindle::sbSort4Click() {
    if (!bLoggedIn || bRunning)
        return;
    const catalogue::GroupSortStep step = catalogue::groupSortStep(tagOf(sbSort4));
    sbSort4->setProperty("tag", step.nextTag);
    catalogue::groupRowsByValue(sgMonTables->grid(), catalogue::kIsConfCol, step.first,
                                step.second);
}

void TfmBrindle::sgMonTablesSelectCell() {
    if (!bLoggedIn)
        return;
    const toolkit::StringGrid& grid = sgMonTables->grid();
    stMonTable->setText(grid.Cells(2, grid.Row()));
    ShowRequiredConfs(grid.Cells(0, grid.Row()));
}

// Reads the four column widths and moves each button to span its column, keeping the button's own
// top and height; only its x position and width change.
void TfmBrindle::sgMonTablesDrawCell() {
    std::array<int, 4> widths{};
    for (int c = 0; c < 4; ++c)
        widths[c] = sgMonTables->columnWidth(c);
    QToolButton* buttons[] = {sbSort1, sbSort2, sbSort3, sbSort4};
    const auto places = catalogue::sortButtonPlaces(sbSort1->x(), widths);
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(places[i].left, buttons[i]->y(), places[i].width,
                                buttons[i]->height());
}

void TfmBrindle::sgMonTablesKeyPress(QChar key) {
    if (key == QChar(13))
        sgMonTablesDblClick();
}
