#pragma once

#include "tests/support/ExecWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

// A window connected to a private simulated server whose catalogue has been
// loaded by "Get Monitoring &Tables", with helpers to read the catalogue grids.
class CatalogueWindowTest : public ExecWindowTest {
protected:
    // Connected, on the given tab, then the catalogue loaded.
    TfmBrindle& loaded(int tab = 0);

    toolkit::StringGrid& monTables();
    toolkit::StringGrid& monColumns();
    toolkit::StringGrid& allCols();

    // The cells of one column from row 1 to the last row.
    static QStringList columnCells(const toolkit::StringGrid& grid, int col);
    // Every row from row 0, cells joined by "|".
    static QStringList rowTexts(const toolkit::StringGrid& grid);
    // The row of sgMonTables that lists the table, or -1.
    int monTableRow(const QString& table);

    // The simulated server's monitoring tables, by name in its binary order.
    static QStringList simulatedTables();
    // The items of a combo box's list or a list box, in order.
    static QStringList items(const QComboBox* combo);
    static QStringList items(const QListWidget* list);
    // The SQL window's lines, a final empty line left out.
    QStringList editorLines();

    // A user's mouse on a grid row (row 1 is the first data row), scrolled into view first.
    static void clickRow(toolkit::StringGridView* view, int row, Qt::KeyboardModifiers keys = {});
    static void doubleClickRow(toolkit::StringGridView* view, int row);
    static void rightClickRow(toolkit::StringGridView* view, int row);
    // The user picks the item from the box's list.
    static void choose(QComboBox* combo, const QString& item);
    // The user types text into the box and presses Enter.
    static void typeAndEnter(QComboBox* combo, const QString& text);
};
