// Running the SQL editor's text into the results grid, once or line by line.

#include "app/RunGuard.h"
#include "app/paBrindles.h"
#include "exec/ResultPlacement.h"
#include "exec/StatementText.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/StringGridView.h"
#include "platform/toolkit/TextRules.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The editor as a run reads it: one line at a time, each cut at 4,096 characters.
QStringList editorLinesForRun(const toolkit::EditorLines& editor) {
    QStringList lines;
    const int count = std::min(editor.Count(), exec::kMaxRunLines);
    for (int i = 0; i < count; ++i)
        lines.append(editor.Line(i));
    return lines;
}

void placeResultFrom(TfmBrindle& w, int row) {
    const exec::PlacementHooks hooks{[&w] { return w.bAbort; },
                                     [&w](const QString& text) { w.SetPanelText(0, text); }};
    exec::placeResult(w.qryDynamic, w.sgSQL->grid(), row, w.cbKeepTitle->isChecked(),
                      slScratch.Lines, w.pump, hooks);
}

void runSingle(TfmBrindle& w) {
    const toolkit::EditorLines editor(w.reSQLs);
    w.qryDynamic.Close();
    w.qryDynamic.ClearSQL();
    w.qryDynamic.AddSQL(QStringLiteral("/**/"));
    for (const QString& line :
         exec::singleRunLines(editorLinesForRun(editor), editor.SelectedText()))
        w.qryDynamic.AddSQL(line);
    w.qryDynamic.Open();
    toolkit::StringGrid& grid = w.sgSQL->grid();
    int row = 0;
    if (w.cbAppend->isChecked()) {
        row = exec::prepareAppend(grid, w.qryDynamic.FieldCount());
    } else {
        grid.SetRowCount(2);
        grid.SetColCount(w.qryDynamic.FieldCount());
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, 1, QString());
    }
    placeResultFrom(w, row);
    if (w.cbLog->isChecked())
        w.LogStatement(w.qryDynamic.SQL().join(u'\n'));
    w.qryDynamic.Close();
}

void runLineByLine(TfmBrindle& w) {
    const toolkit::EditorLines editor(w.reSQLs);
    toolkit::EditorLines statementList(w.meOneByOne);
    statementList.Clear();
    toolkit::StringGrid& grid = w.sgSQL->grid();
    if (!w.cbAppend->isChecked()) {
        w.ClearGrid(grid);
        grid.SetRowCount(2);
        grid.SetColCount(7);
        w.repaint();
    }
    // The whole selection is one statement even when it spans lines, so the run
    // goes by this list; the memo shows it.
    const QStringList statements =
        exec::lineByLineStatements(editorLinesForRun(editor), editor.SelectedText());
    statementList.SetLines(statements);
    for (const QString& statement : statements) {
        w.qryDynamic.Close();
        w.qryDynamic.ClearSQL();
        w.qryDynamic.AddSQL(QStringLiteral("/**/"));
        w.qryDynamic.AddSQL(toolkit::trimText(statement));
        w.SetPanelText(1, QStringLiteral("Executing: ") + statement);
        w.qryDynamic.Open();
        placeResultFrom(w, exec::prepareAppend(grid, w.qryDynamic.FieldCount()));
        if (w.cbLog->isChecked())
            w.LogStatement(w.qryDynamic.SQL().join(u'\n'));
        w.qryDynamic.Close();
    }
}

void runStatements(TfmBrindle& w) {
    const RunGuard running(w.bRunning);
    w.SetPanelText(0, QString());
    w.SetPanelText(1, QStringLiteral("Executing Query.  Please be patient..."));
    // Only the status bar changed: drawing just it keeps a short automatic run from
    // drawing the whole window twice; the grid is drawn once its rows are in.
    w.sbStatus[0]->repaint();
    w.sbStatus[1]->repaint();
    w.bAbort = false;
    if (w.cbOneByOne->isChecked())
        runLineByLine(w);
    else
        runSingle(w);
    w.sgSQL->grid().SetRow(w.sgSQL->grid().RowCount() - 1);
    w.SetPanelText(1, QStringLiteral("Done."));
}

} // namespace

void TfmBrindle::btSQLExecClick() {
    if (!bLoggedIn || bRunning)
        return;
    QString failure;
    try {
        runStatements(*this);
        return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The run is over before the box opens, so ticks that arrive while it is shown may save.
    cbAutoRun->setChecked(false);
    dialogs.MessageBox(toolkit::MsgKind::Error, QStringLiteral("Oups... ") + failure,
                       toolkit::MsgButtons::Ok);
}

void TfmBrindle::ClearGrid(toolkit::StringGrid& grid) {
    // Cutting the grid to its title row empties every other cell at once.
    const int rows = grid.RowCount();
    grid.SetRowCount(1);
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.SetCells(c, 0, QString());
    grid.SetRowCount(rows);
}

void TfmBrindle::cbOneByOneClick(bool checked) {
    if (checked)
        cbKeepTitle->setChecked(false);
}
