// The query composer beside the SQL window: choosing a monitoring table and
// reading notes about it, listing its columns or all columns, reading a
// column's descriptions, and adding table.column lines to the SQL window.

#include "app/paBrindles.h"
#include "catalogue/CatalogueQuery.h"
#include "compose/ComposerStatements.h"
#include "compose/TableNotes.h"
#include "platform/db/Ado.h"
#include "platform/toolkit/ComboItems.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/StringGridView.h"
#include "platform/toolkit/TextRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using catalogue::FullLogging;

// Runs a composer statement; its failure shows in the error box once the query is free.
void runComposerQuery(TfmBrindle& w, const QStringList& lines,
                      const std::function<void(db::AdoQuery&)>& read) {
    catalogue::showFailure(w, catalogue::runCatalogueQuery(w, lines, read, FullLogging::Ignored));
}

void listColumnNames(TfmBrindle& w, const QStringList& lines) {
    w.lbCols->clear();
    runComposerQuery(w, lines, [&w](db::AdoQuery& query) {
        for (; !query.Eof(); query.Next())
            w.lbCols->addItem(query.FieldText(QStringLiteral("ColumnName")));
    });
}

} // namespace

void TfmBrindle::btAllTblsClick() {
    if (!bLoggedIn || bRunning)
        return;
    bbtGetMonTables->click();
    runComposerQuery(*this, compose::allTableNamesQueryLines(), [this](db::AdoQuery& query) {
        for (; !query.Eof(); query.Next())
            toolkit::addComboItem(cbTbl, query.FieldText(QStringLiteral("TableName")));
    });
}

void TfmBrindle::cbTblClearClick() {
    toolkit::clearComboItems(cbTbl);
}

void TfmBrindle::cbTblSelect() {
    if (!bLoggedIn)
        return;
    const QString table = toolkit::trimText(cbTbl->currentText());
    ShowRequiredConfs(table);
    const QString requiredConfs = stConfRequired->text();
    stConfRequired->clear();
    toolkit::EditorLines(meTblHint).SetLines(
        compose::tableNotes(table, requiredConfs, sgMonTables->grid()));
}

void TfmBrindle::cbTblDblClick() {
    if (!bLoggedIn || bRunning)
        return;
    listColumnNames(*this,
                    compose::tableColumnNamesQueryLines(toolkit::trimText(cbTbl->currentText())));
}

void TfmBrindle::btAllColsClick() {
    if (!bLoggedIn || bRunning)
        return;
    listColumnNames(*this, compose::allColumnNamesQueryLines());
}

void TfmBrindle::lbColsClick() {
    if (!bLoggedIn || bRunning)
        return;
    if (lbCols->currentRow() < 0) {
        catalogue::showFailure(*this, QStringLiteral("No column is chosen in the list."));
        return;
    }
    const QString column = lbCols->currentItem()->text();
    runComposerQuery(*this, compose::columnDescriptionsQueryLines(column),
                     [this](db::AdoQuery& query) {
                         meColHint->clear();
                         toolkit::EditorLines hint(meColHint);
                         for (; !query.Eof(); query.Next()) {
                             hint.Add(query.FieldText(QStringLiteral("DSC")));
                             hint.Add(QString());
                         }
                     });
}

void TfmBrindle::lbColsKeyPress(QChar key) {
    if (key != QChar(127) || lbCols->currentRow() < 0)
        return;
    // Deleting moves the focus to a neighbour; that is no click, so no description is read.
    const QSignalBlocker quiet(lbCols);
    delete lbCols->takeItem(lbCols->currentRow());
}

void TfmBrindle::btAddSQLClick() {
    if (!bLoggedIn || bRunning)
        return;
    // Only the choice and the double click trim the table name; here it is used as it stands.
    const QString table = cbTbl->currentText();
    const bool fromAllTables = cbFromAllTbls->isChecked();
    for (int i = 0; i < lbCols->count(); ++i) {
        if (!lbCols->item(i)->isSelected())
            continue;
        const auto failure = catalogue::runCatalogueQuery(
            *this,
            compose::qualifiedColumnQueryLines(lbCols->item(i)->text(), table, fromAllTables),
            [this](db::AdoQuery& query) {
                toolkit::EditorLines editor(reSQLs);
                for (; !query.Eof(); query.Next())
                    editor.Add(query.FieldText(QStringLiteral("COL")));
            },
            FullLogging::Ignored);
        // Lines added so far stay; the columns after a failure are skipped.
        if (failure) {
            catalogue::showFailure(*this, failure);
            return;
        }
    }
}
