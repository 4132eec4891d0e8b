// Connects the query composer's controls to their handlers.

#include "app/paBrindles.h"
#include "platform/toolkit/WidgetEvents.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

void TfmBrindle::wireComposer() {
    connect(btAllTbls, &QPushButton::clicked, this, &TfmBrindle::btAllTblsClick);
    connect(cbTblClear, &QPushButton::clicked, this, &TfmBrindle::cbTblClearClick);
    connect(cbTbl, &QComboBox::activated, this, &TfmBrindle::cbTblSelect);
    toolkit::onDoubleClick(cbTbl->lineEdit(), [this] { cbTblDblClick(); });
    connect(btAllCols, &QPushButton::clicked, this, &TfmBrindle::btAllColsClick);
    connect(lbCols, &QListWidget::clicked, this, &TfmBrindle::lbColsClick);
    // A move of the focused item by the keyboard reads it too; a press of the mouse leaves it to
    // the click that follows, and emptying the list reads nothing.
    connect(lbCols, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton)
            lbColsClick();
    });
    toolkit::onKeyChar(lbCols, [this](QChar key) { lbColsKeyPress(key); });
    connect(btAddSQL, &QPushButton::clicked, this, &TfmBrindle::btAddSQLClick);
}
