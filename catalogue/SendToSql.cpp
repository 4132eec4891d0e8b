// Sending rows of the column grid to the SQL window through its popup menu:
// a column name, a qualified name, or a select over the row's table, each
// commented out, with the names offered to the composer's lists.

#include "app/paBrindles.h"
#include "catalogue/SendLines.h"
#include "platform/toolkit/ComboItems.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/StringGridView.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

void offerName(QListWidget* list, const QString& name) {
    if (list->findItems(name, Qt::MatchFixedString).isEmpty())
        list->addItem(name);
}

void sendRows(TfmBrindle& w, catalogue::SendAction action) {
    if (!w.bLoggedIn)
        return;
    const toolkit::StringGrid& grid = w.sgMonColumns->grid();
    const catalogue::RowsToSend sent = catalogue::rowsToSend(grid);
    toolkit::EditorLines editor(w.reSQLs);
    for (int row : sent.rows) {
        const QString table = grid.Cells(0, row);
        const QString column = grid.Cells(1, row);
        if (!toolkit::comboHolds(w.cbTbl, table))
            toolkit::addComboItem(w.cbTbl, table);
        offerName(w.lbCols, column);
        editor.Add(catalogue::sendLine(action, table, column, sent.oneRowSelected));
        w.reSQLs->moveCursor(QTextCursor::End);
    }
}

} // namespace

void TfmBrindle::sgMonColumnsMouseDown(Qt::MouseButton button, int x, int y) {
    if (button != Qt::RightButton)
        return;
    // The window's screen corner plus the grid's place in the tab's group box, as the menu has
    // always opened: the panels in between are not counted.
    const QPoint inBox = sgMonColumns->mapTo(gbMonTables, QPoint(0, 0));
    dialogs.Popup(*popMenu, QPoint(frameGeometry().left() + inBox.x() + x + 10,
                                   frameGeometry().top() + inBox.y() + y + 20));
}

void TfmBrindle::SendToSQL1Click() {
    sendRows(*this, catalogue::SendAction::Column);
}

void TfmBrindle::SendTblColToSQL1Click() {
    sendRows(*this, catalogue::SendAction::TableColumn);
}

void TfmBrindle::SendSelectToSQL1Click() {
    sendRows(*this, catalogue::SendAction::SelectAll);
}

void TfmBrindle::SendSelectToSQL2Click() {
    sendRows(*this, catalogue::SendAction::SelectWhere);
}
