// Writing the monitoring parameters changed in the Configurations grid back to
// the server, then reading the grid again.

#include "app/RunGuard.h"
#include "app/paBrindles.h"
#include "config/ConfigurationChanges.h"
#include "config/ConfigurationGrid.h"
#include "platform/toolkit/StringGridView.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Sends and logs one statement per changed row; returns what stopped it, after
// logging the statement that failed.
std::optional<QString> sendChangedRows(TfmBrindle& w) {
    const RunGuard running(w.bRunning);
    w.LogStatement(QStringLiteral("Setting the following configuration parameters:"));
    const toolkit::StringGrid& grid = w.sgMonOptions->grid();
    const config::ConfigurationUpdateHooks hooks{
        [&w](const QString& statement) {
            w.qryDynamic.ClearSQL();
            w.qryDynamic.AddSQL(QStringLiteral("/**/"));
            w.qryDynamic.AddSQL(statement);
            w.qryDynamic.ExecSQL();
        },
        [&w, &grid](int row, const QString& statement) {
            w.SetPanelText(1, QStringLiteral("Set - ") + grid.Cells(config::kNameCol, row));
            w.LogStatement(statement);
            // Only paints: no input is handled, so nothing can run in the middle of the loop.
            w.repaint();
        }};
    const config::ConfigurationUpdateOutcome outcome =
        config::sendConfigurationChanges(grid, w.spConfigure.ProcedureName, hooks);
    if (outcome.error)
        w.LogStatement(outcome.lastStatement + QStringLiteral(" - Failed"));
    return outcome.error;
}

} // namespace

void TfmBrindle::bbtSetBrindlesClick() {
    if (!bLoggedIn || bRunning)
        return;
    if (cbAllConfigs->isChecked()) {
        dialogs.MessageBox(toolkit::MsgKind::Error,
                           QStringLiteral("Only the Monitoring Configurations can be set..."),
                           toolkit::MsgButtons::Ok);
        return;
    }
    if (const std::optional<QString> failure = sendChangedRows(*this)) {
        // The grid keeps the values typed into it; nothing is read back.
        dialogs.MessageBox(toolkit::MsgKind::Error, QStringLiteral("Oups... ") + *failure,
                           toolkit::MsgButtons::Ok);
        return;
    }
    bbtGetConfigs->click();
    SetPanelText(1, QStringLiteral("Configurations Updated..."));
}
