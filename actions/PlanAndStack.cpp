// Showing the plan or the stack of a server process picked in the results
// grid: the isql client runs a small script and its output fills the
// statement memo over the SQL editor.

#include "actions/IsqlClient.h"
#include "actions/IsqlCommand.h"
#include "actions/IsqlScriptRun.h"
#include "actions/ProcessScripts.h"
#include "app/RunGuard.h"
#include "app/paBrindles.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/TextRules.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Gathers the login from the window's fields at call time. It reads the environment once and uses
// that one read for the program, the arguments and the wait bound.
actions::IsqlScriptRun clientRun(const TfmBrindle& w) {
    const actions::IsqlLogin login{w.edUser->text(), w.edPassword->text(), w.cbDb->currentText(),
                                   w.sTmpDir};
    const actions::ClientEnvironment environment = actions::clientEnvironment();
    // The folder of the running program file is where the simulated client is looked for.
    const QString program =
        actions::isqlProgram(login.server, QFileInfo(w.sProgramFile).absolutePath(), environment);
    // The working directory keeps sTmpDir as typed. The file directory is trimmed, which matches
    // the paths isqlArguments gives to -i and -o.
    return {program, actions::clientArguments(program, login), w.sTmpDir,
            toolkit::trimText(w.sTmpDir), actions::isqlWaitMs(environment)};
}

// The window does not respond while the client runs, as it blocks on it.
bool runThroughClient(TfmBrindle& w, const QStringList& script) {
    // A request made while another run, or a kill, holds bRunning is refused, not queued.
    if (w.bRunning)
        return false;
    const RunGuard running(w.bRunning);
    const actions::IsqlRunOutcome outcome =
        actions::runIsqlScript(clientRun(w), script, slScratch, [&w] { w.pump.Now(); });
    switch (outcome.result) {
    case actions::IsqlRunResult::Loaded:
        // Only a successful load replaces the memo's text. The other two cases leave the earlier
        // output in place.
        toolkit::EditorLines(w.meOneByOne).SetLines(slScratch.Lines);
        return true;
    case actions::IsqlRunResult::NotRun:
        w.dialogs.MessageBox(toolkit::MsgKind::Error, QStringLiteral("Execution failed. "),
                             toolkit::MsgButtons::Ok);
        return false;
    case actions::IsqlRunResult::Failed:
        // A file failure is shown twice: in status panel 1, with a prefix, and in a dialog.
        w.SetPanelText(1, QStringLiteral("ShowPlan: ") + outcome.error);
        w.dialogs.MessageBox(toolkit::MsgKind::Error, outcome.error, toolkit::MsgButtons::Ok);
        return false;
    }
    return false;
}

void showClientOutput(TfmBrindle& w) {
    // The memo is not in the text area's layout, so it is placed over the area by hand. raise puts
    // it above reSQLs.
    w.meOneByOne->setGeometry(w.paSQLText->rect());
    w.meOneByOne->raise();
    w.meOneByOne->show();
}

} // namespace

void TfmBrindle::ShowPlan1Click() {
    if (RunSpidShowPlan(sSPID))
        showClientOutput(*this);
}

void TfmBrindle::ShowStack1Click() {
    if (RunSpidStackTrace(sSPID))
        showClientOutput(*this);
}

bool TfmBrindle::RunSpidShowPlan(const QString& spid) {
    // The && short-circuits, so a cell that is not a decimal id never gets as far as building a
    // script.
    return actions::isProcessId(spid) && runThroughClient(*this, actions::showPlanScript(spid));
}

bool TfmBrindle::RunSpidStackTrace(const QString& spid) {
    return actions::isProcessId(spid) && runThroughClient(*this, actions::stackTraceScript(spid));
}
