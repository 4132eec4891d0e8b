// Killing a server process picked in the results grid, through the program's
// own connection.

#include "actions/ProcessScripts.h"
#include "app/RunGuard.h"
#include "app/paBrindles.h"

#include <QCheckBox>

void TfmBrindle::KillSpid1Click() {
    if (bRunning || !actions::isProcessId(sSPID))
        return;
    if (dialogs.MessageBox(toolkit::MsgKind::Confirmation,
                           QStringLiteral("Kill the SPID: ") + sSPID + QStringLiteral(" ?"),
                           toolkit::MsgButtons::YesNo) != toolkit::MsgResult::Yes)
        return;
    const RunGuard running(bRunning);
    // No automatic run may reuse the query while it carries the kill.
    const bool autoRun = cbAutoRun->isChecked();
    cbAutoRun->setChecked(false);
    const QStringList userSql = qryDynamic.SQL();
    try {
        qryDynamic.Close();
        qryDynamic.SetSQL(actions::killStatement(sSPID));
        qryDynamic.ExecSQL();
    } catch (const std::exception&) {
        // A refused kill is dropped. Automatic runs stay off, so the user notices that the
        // process still runs before the next sample is taken.
        qryDynamic.SetSQL(userSql);
        return;
    }
    qryDynamic.SetSQL(userSql);
    cbAutoRun->setChecked(autoRun);
    SetPanelText(0, QStringLiteral("Killed ") + sSPID);
}
