/*
 * Drives a TfmBrindle window through its SQL tab. connected() opens the window with a connection
 * string and the logged-in flag set; prepare() runs statements straight through the window's
 * dynamic query; execute() types a batch into the editor and clicks the run button; gridRows() and
 * fillGrid() read and set the results grid as text.
 */
#include "tests/support/ExecWindowFixture.h"

TfmBrindle& ExecWindowTest::connected() {
    TfmBrindle& w = open();
    w.ADOConn.SetConnectionString(
        QStringLiteral("Provider=MSDASQL.1;User ID=sa;Data Source=sim::memory:;Password="));
    w.bLoggedIn = true;
    // Index 2 selects the SQL tab that the other helpers type into and read from.
    w.tbTabStrip->setCurrentIndex(2);
    return w;
}

toolkit::StringGrid& ExecWindowTest::grid() {
    return window->sgSQL->grid();
}

void ExecWindowTest::prepare(const QString& sql) {
    window->qryDynamic.SetSQL({QStringLiteral("/**/"), sql});
    window->qryDynamic.ExecSQL();
    window->qryDynamic.Close();
}

void ExecWindowTest::execute(const QString& sql) {
    window->reSQLs->setPlainText(sql);
    window->btSQLExec->click();
}

QStringList ExecWindowTest::gridRows() {
    QStringList rows;
    for (int r = 0; r < grid().RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid().ColCount(); ++c)
            cells.append(grid().Cells(c, r));
        rows.append(cells.join(u'|'));
    }
    // Only trailing rows whose cells are all empty are dropped, so {"a|b", "|", ""} becomes
    // {"a|b"}, while an empty row between filled ones stays.
    while (!rows.isEmpty() && QString(rows.last()).remove(u'|').isEmpty())
        rows.removeLast();
    return rows;
}

void ExecWindowTest::fillGrid(const QList<QStringList>& rows) {
    grid().SetRowCount(int(rows.size()));
    // The column count comes from the first row, so rows must not be empty.
    grid().SetColCount(int(rows.front().size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid().SetCells(c, r, rows[r][c]);
}

void pressEscapeAtNextPump(TfmBrindle& w) {
    // A zero-delay timer fires once control returns to an event loop, such as a modal loop the
    // test is about to start; w is captured by reference, so the window must outlive that pump.
    QTimer::singleShot(0, &w, [&w] {
        w.reSQLs->setFocus();
        QTest::keyClick(w.reSQLs, Qt::Key_Escape);
    });
}
