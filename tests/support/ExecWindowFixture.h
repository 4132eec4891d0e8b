#pragma once

#include "platform/toolkit/StringGridView.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WindowFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

// A window on the SQL tab, connected to a private simulated server, with
// helpers to type SQL, press the buttons and read the results grid.
class ExecWindowTest : public WindowTest {
protected:
    TfmBrindle& connected();
    toolkit::StringGrid& grid();

    // Statements the server runs without a result, such as creating the test tables.
    void prepare(const QString& sql);
    void execute(const QString& sql);

    // The grid row by row, cells joined by "|", trailing empty rows left out.
    QStringList gridRows();
    void fillGrid(const QList<QStringList>& rows);
};

// Escape pressed in the SQL editor as soon as the running loop next pumps.
void pressEscapeAtNextPump(TfmBrindle& w);
