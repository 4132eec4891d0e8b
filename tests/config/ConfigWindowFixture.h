#pragma once

#include "../exec/ExecWindowFixture.h"

#include <QLabel>

// A window connected to a private simulated server, with helpers to read the
// configuration grid and the Log tab and to ask the server directly.
class ConfigWindowTest : public ExecWindowTest {
protected:
    toolkit::StringGrid& options() { return window->sgMonOptions->grid(); }

    TfmBrindle& loaded() {
        TfmBrindle& w = connected();
        w.bbtGetConfigs->click();
        return w;
    }
    QStringList names() {
        QStringList names;
        for (int r = 1; r < options().RowCount(); ++r)
            names.append(options().Cells(0, r));
        return names;
    }
    int rowOf(const QString& name) { return int(names().indexOf(name)) + 1; }
    void setConfValue(const QString& name, const QString& value) {
        options().SetCells(3, rowOf(name), value);
    }
    // Types into a cell as a user does: the grid's editor opens, takes the text and Enter.
    void typeInto(int row, int col, const QString& text) {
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
    QStringList logLines() { return window->reLog->toPlainText().split(u'\n'); }

    // The configured value as the server holds it, read on a query of the test's own.
    QString serverValue(const QString& name) {
        db::AdoQuery query(window->ADOConn);
        query.SetSQL({"/**/", "select a.value from master..syscurconfigs a, "
                              "master..sysconfigures b where a.config = b.config and b.name = \"" +
                                  name + "\""});
        query.Open();
        return query.FieldText(0);
    }
    // The server's error for a statement, or empty when it answers.
    QString failureOf(const QString& sql) {
        db::AdoQuery query(window->ADOConn);
        query.SetSQL({"/**/", sql});
        try {
            query.Open();
            return {};
        } catch (const db::DbError& error) {
            return error.text();
        }
    }
};
