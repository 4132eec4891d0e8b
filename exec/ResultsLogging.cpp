// Copying the last statement and the whole results grid into the Log tab.

#include "app/LogEntry.h"
#include "app/RunGuard.h"
#include "app/paBrindles.h"
#include "exec/DelimitedRows.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/StringGridView.h"

#include <QLineEdit>

void TfmBrindle::btLogSQLResultsClick() {
    if (!bLoggedIn || bRunning)
        return;
    const RunGuard running(bRunning);
    bAbort = false;
    // This check follows the RunGuard and the bAbort reset, so on another tab nothing is logged
    // but bAbort is still cleared.
    if (TabIndex() != 2)
        return;
    const QString delimiter = exec::delimiterFromSeparator(edSeparator->text());
    LogStatement(QStringLiteral("Logging SQL Resultset:"));
    toolkit::EditorLines log(reLog);
    log.Add(QStringLiteral("SQL Submitted:"));
    // qryDynamic is shared, and LoadConfigurations also replaces its SQL, so this logs whichever
    // statement was set on it last.
    for (const QString& line : qryDynamic.SQL())
        log.Add(line);
    log.Add(QString());
    log.Add(QStringLiteral("SQL Resultset:"));
    // Lines wait here between pumps: one insertion per slice costs far less than one per row.
    QStringList pending;
    // Sends every waiting line as one multi-line Add, then empties the list for the next slice.
    const auto flush = [&] {
        if (!pending.isEmpty())
            log.Add(pending.join(u'\n'));
        pending.clear();
    };
    const toolkit::StringGrid& grid = sgSQL->grid();
    // Row 0 is included, so the column titles are logged as the first line.
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (const std::optional<QString> line =
                exec::resultsLogLine(exec::gridRowCells(grid, r), delimiter))
            pending.append(*line);
        if (pump.Tick())
            flush();
        if (bAbort) {
            // Waiting lines are written before the abort notice, so rows already read are not
            // lost.
            flush();
            SetPanelText(1, QStringLiteral("Logging Aborted."));
            log.Add(QStringLiteral("Logging Aborted."));
            log.Add(app::kSeparatorLine);
            return;
        }
    }
    flush();
    log.Add(app::kSeparatorLine);
    SetPanelText(1, QStringLiteral("SQL Result Logged to the LOG Tab."));
}
