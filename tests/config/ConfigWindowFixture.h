#pragma once

#include "tests/support/ExecWindowFixture.h"

#include <QLabel>

// A window connected to a private simulated server, with helpers to read the
// configuration grid and the Log tab and to ask the server directly.
class ConfigWindowTest : public ExecWindowTest {
protected:
    toolkit::StringGrid& options();

    TfmBrindle& loaded();
    QStringList names();
    int rowOf(const QString& name);
    void setConfValue(const QString& name, const QString& value);
    // Types into a cell as a user does: the grid's editor opens, takes the text and Enter.
    void typeInto(int row, int col, const QString& text);
    QStringList logLines();

    // The configured value as the server holds it, read on a query of the test's own.
    QString serverValue(const QString& name);
    // The server's error for a statement, or empty when it answers.
    QString failureOf(const QString& sql);
};
