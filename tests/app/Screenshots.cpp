// Grabs each tab of the window, offscreen, into PNG files for the README:
//   farrowdale-screenshots <directory>
// The window is connected to a fresh simulated server, has read its monitoring
// configuration and run its query, so the pictures show what a user sees after
// a first sample; on the MonTables tab a table is chosen and its columns
// listed, and a last picture shows the SQL tab with the query composer open.

#include "app/paBrindles.h"
#include "platform/toolkit/StringGridView.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

namespace {

int rowHolding(const toolkit::StringGrid& grid, int col, const QString& text) {
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(col, r) == text)
            return r;
    return 1;
}

// The table a DBA watches first, chosen in the list with its columns below it.
void chooseTableAndColumn(TfmBrindle& window) {
    toolkit::StringGrid& tables = window.sgMonTables->grid();
    tables.SetRow(rowHolding(tables, 0, QStringLiteral("monProcessActivity")));
    window.sgMonTablesDblClick();
    toolkit::StringGrid& columns = window.sgMonColumns->grid();
    columns.SetRow(rowHolding(columns, 1, QStringLiteral("LogicalReads")));
}

// The composer opened beside the SQL window: every table, one chosen, its columns, and
// two of them added to the SQL window.
void composeFromCatalogue(TfmBrindle& window) {
    window.tbTabStrip->setCurrentIndex(2);
    window.sbExpandLeft->click();
    window.btAllTbls->click();
    window.cbTbl->setCurrentIndex(window.cbTbl->findText(QStringLiteral("monProcessActivity")));
    window.cbTblSelect();
    window.cbTblDblClick();
    QListWidget* columns = window.lbCols;
    // The focused item first: making an item current selects it alone.
    columns->setCurrentItem(
        columns->findItems(QStringLiteral("CPUTime"), Qt::MatchExactly).front());
    window.lbColsClick();
    columns->findItems(QStringLiteral("LogicalReads"), Qt::MatchExactly).front()->setSelected(true);
    window.btAddSQL->click();
}

bool grabInto(TfmBrindle& window, const char* directory, const char* name) {
    QApplication::processEvents();
    return window.grab().save(QDir(QString::fromLocal8Bit(directory)).filePath(name));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: farrowdale-screenshots <directory>\n", stderr);
        return 2;
    }
    // The demo server's state file and the server list stay out of the user's own.
    const QTemporaryDir scratch;
    qputenv("TEMP", QFile::encodeName(scratch.path()));
    QDir::setCurrent(scratch.path());
    toolkit::ScriptedDialogs dialogs;
    toolkit::SystemClock clock;
    TfmBrindle window(dialogs, clock);
    window.cbDb->setEditText(QStringLiteral("sim:demo"));
    window.reSQLs->setPlainText(QStringLiteral(
        "-- select * from master..monProcessActivity\nselect SPID, CPUTime, WaitTime, "
        "LogicalReads from master..monProcessActivity"));
    window.show();
    window.btOk->click();
    window.bbtGetConfigs->click();
    window.cbLog->setChecked(true);
    window.btSQLExec->click();
    chooseTableAndColumn(window);
    const char* names[] = {"tab-configurations.png", "tab-montables.png", "tab-sql.png",
                           "tab-log.png"};
    for (int tab = 0; tab < 4; ++tab) {
        window.tbTabStrip->setCurrentIndex(tab);
        if (!grabInto(window, argv[1], names[tab]))
            return 1;
    }
    composeFromCatalogue(window);
    return grabInto(window, argv[1], "tab-sql-composer.png") ? 0 : 1;
}
