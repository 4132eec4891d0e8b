/*
 * Helpers for the configuration-window tests. loaded() connects and presses Get Configs so the
 * grid holds the server's parameters. names() and rowOf() find a parameter's grid row, and
 * typeInto() goes through the grid's real cell editor. serverValue() and failureOf() run queries
 * of their own on the window's connection.
 */
#include "tests/config/ConfigWindowFixture.h"

toolkit::StringGrid& ConfigWindowTest::options() {
    return window->sgMonOptions->grid();
}

TfmBrindle& ConfigWindowTest::loaded() {
    TfmBrindle& w = connected();
    w.bbtGetConfigs->click();
    return w;
}

QStringList ConfigWindowTest::names() {
    QStringList names;
    for (int r = 1; r < options().RowCount(); ++r)
        names.append(options().Cells(0, r));
    return names;
}

// Row 0 holds the titles, so list index i is grid row i + 1. An absent name gives -1 + 1, which is
// row 0.
int ConfigWindowTest::rowOf(const QString& name) {
    return int(names().indexOf(name)) + 1;
}

void ConfigWindowTest::setConfValue(const QString& name, const QString& value) {
    options().SetCells(3, rowOf(name), value);
}

void ConfigWindowTest::typeInto(int row, int col, const QString& text) {
    // Grid row r is model row r - 1 here.
    const QModelIndex cell = window->sgMonOptions->model()->index(row - 1, col);
    window->sgMonOptions->setCurrentIndex(cell);
    window->sgMonOptions->edit(cell);
    for (auto* editor : window->sgMonOptions->findChildren<QLineEdit*>())
        if (editor->isVisible()) { // an editor closed earlier is hidden until deleted
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the grid takes the text in a queued call
            return;
        }
    ADD_FAILURE() << "no cell editor opened";
}

QStringList ConfigWindowTest::logLines() {
    return window->reLog->toPlainText().split(u'\n');
}

QString ConfigWindowTest::serverValue(const QString& name) {
    db::AdoQuery query(window->ADOConn);
    query.SetSQL({"/**/", "select a.value from master..syscurconfigs a, "
                          "master..sysconfigures b where a.config = b.config and b.name = \"" +
                              name + "\""});
    query.Open();
    return query.FieldText(0);
}

// Only DbError is turned into text; any other exception reaches the test.
QString ConfigWindowTest::failureOf(const QString& sql) {
    db::AdoQuery query(window->ADOConn);
    query.SetSQL({"/**/", sql});
    try {
        query.Open();
        return {};
    } catch (const db::DbError& error) {
        return error.text();
    }
}
