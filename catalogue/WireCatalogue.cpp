// Connects the monitoring-table list, the column lookup and the column grid's
// popup menu to their handlers.

#include "app/paBrindles.h"
#include "platform/toolkit/StringGridView.h"
#include "platform/toolkit/WidgetEvents.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

void TfmBrindle::wireCatalogue() {
    connect(sbSort1, &QToolButton::clicked, this, &TfmBrindle::sbSort1Click);
    connect(sbSort2, &QToolButton::clicked, this, &TfmBrindle::sbSort2Click);
    connect(sbSort3, &QToolButton::clicked, this, &TfmBrindle::sbSort3Click);
    connect(sbSort4, &QToolButton::clicked, this, &TfmBrindle::sbSort4Click);
    connect(&sgMonTables->grid(), &toolkit::StringGrid::Click, this,
            &TfmBrindle::sgMonTablesSelectCell);
    // Column widths change only by a drag of a title border; the buttons follow each change.
    connect(sgMonTables->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TfmBrindle::sgMonTablesDrawCell);
    connect(sgMonTables, &toolkit::StringGridView::KeyPress, this,
            &TfmBrindle::sgMonTablesKeyPress);
    connect(sgMonTables, &toolkit::StringGridView::DblClick, this,
            &TfmBrindle::sgMonTablesDblClick);
    // The title row is the view's header; a double click there acts on the current row too.
    connect(sgMonTables->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TfmBrindle::sgMonTablesDblClick);

    connect(bbtGetMonTables, &QPushButton::clicked, this, &TfmBrindle::bbtGetMonTablesClick);
    connect(sgMonColumns, &toolkit::StringGridView::DblClick, this,
            &TfmBrindle::sgMonColumnsDblClick);
    connect(sgMonColumns->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TfmBrindle::sgMonColumnsDblClick);
    toolkit::onDoubleClick(cbMonColumns->lineEdit(), [this] { cbMonColumnsDblClick(); });
    toolkit::onKeyChar(cbMonColumns->lineEdit(), [this](QChar key) { cbMonColumnsKeyPress(key); });
    connect(cbMonColumns, &QComboBox::activated, this, &TfmBrindle::cbMonColumnsSelect);
    connect(sgAllCols, &toolkit::StringGridView::DblClick, this, &TfmBrindle::sgAllColsDblClick);
    connect(sgAllCols->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TfmBrindle::sgAllColsDblClick);
    connect(&sgMonColumns->grid(), &toolkit::StringGrid::Click, this,
            &TfmBrindle::sgMonColumnsSelectCell);

    connect(sgMonColumns, &toolkit::StringGridView::MouseDown, this,
            &TfmBrindle::sgMonColumnsMouseDown);
    connect(SendToSQL1, &QAction::triggered, this, &TfmBrindle::SendToSQL1Click);
    connect(SendTblColToSQL1, &QAction::triggered, this, &TfmBrindle::SendTblColToSQL1Click);
    connect(SendSelectToSQL1, &QAction::triggered, this, &TfmBrindle::SendSelectToSQL1Click);
    connect(SendSelectToSQL2, &QAction::triggered, this, &TfmBrindle::SendSelectToSQL2Click);

    // The grid's first paint lays the buttons over its columns.
    sgMonTablesDrawCell();
}
