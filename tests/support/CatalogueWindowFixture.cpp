/*
 * Drives the main window the way a user would and reads back its catalogue grids as text. loaded
 * connects, switches to the tab and presses bbtGetMonTables, in that order. Grid row 0 is a
 * header: columnCells and monTableRow skip it while rowTexts keeps it. The click helpers map a
 * grid row to the view's model row one lower, scroll it into view and click its centre, so rows
 * off screen can be reached.
 */
#include "tests/support/CatalogueWindowFixture.h"

#include "exec/DelimitedRows.h"

#include "platform/toolkit/EditorLines.h"
#include "simulator/system/Catalogue.h"

#include <QLineEdit>

namespace {

QPoint rowCentre(toolkit::StringGridView* view, int row) {
    // Grid row 1 is model row 0; scrollTo comes first so that the centre of visualRect lies inside
    // the viewport where the click lands.
    const QModelIndex index = view->model()->index(row - 1, 0);
    view->scrollTo(index);
    return view->visualRect(index).center();
}

} // namespace

TfmBrindle& CatalogueWindowTest::loaded(int tab) {
    TfmBrindle& w = connected();
    w.tbTabStrip->setCurrentIndex(tab);
    w.bbtGetMonTables->click();
    return w;
}

toolkit::StringGrid& CatalogueWindowTest::monTables() {
    return window->sgMonTables->grid();
}

toolkit::StringGrid& CatalogueWindowTest::monColumns() {
    return window->sgMonColumns->grid();
}

toolkit::StringGrid& CatalogueWindowTest::allCols() {
    return window->sgAllCols->grid();
}

QStringList CatalogueWindowTest::columnCells(const toolkit::StringGrid& grid, int col) {
    QStringList cells;
    for (int r = 1; r < grid.RowCount(); ++r)
        cells.append(grid.Cells(col, r));
    return cells;
}

QStringList CatalogueWindowTest::rowTexts(const toolkit::StringGrid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        rows.append(exec::gridRowCells(grid, r).join(u'|'));
    }
    return rows;
}

int CatalogueWindowTest::monTableRow(const QString& table) {
    const QStringList names = columnCells(monTables(), 0);
    const qsizetype at = names.indexOf(table);
    // A position in columnCells is one less than the grid row, so position 0 becomes row 1; a
    // table not listed gives -1.
    return at < 0 ? -1 : int(at) + 1;
}

QStringList CatalogueWindowTest::simulatedTables() {
    QStringList names;
    for (const sim::MonTableDef& table : sim::monitoringTables())
        names.append(QString::fromStdString(table.name));
    return names;
}

QStringList CatalogueWindowTest::items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

QStringList CatalogueWindowTest::items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QStringList CatalogueWindowTest::editorLines() {
    return toolkit::EditorLines(window->reSQLs).Lines();
}

void CatalogueWindowTest::clickRow(toolkit::StringGridView* view, int row,
                                   Qt::KeyboardModifiers keys) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, rowCentre(view, row));
}

void CatalogueWindowTest::doubleClickRow(toolkit::StringGridView* view, int row) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, row));
}

void CatalogueWindowTest::rightClickRow(toolkit::StringGridView* view, int row) {
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rowCentre(view, row));
}

void CatalogueWindowTest::choose(QComboBox* combo, const QString& item) {
    const int index = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(index, 0) << item.toStdString();
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is raised here for the window's handlers; ASSERT_GE returns from this function
    // when the item is missing.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void CatalogueWindowTest::typeAndEnter(QComboBox* combo, const QString& text) {
    combo->setEditText(text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
}
