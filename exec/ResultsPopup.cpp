/*
 * Works out the captions and enabled states of the results popup menu from the clicked column's
 * title, the cell text and the user name. A process id is taken from the cell only under a column
 * whose title mentions spid.
 */
#include "exec/ResultsPopup.h"

#include "actions/ProcessScripts.h"
#include "platform/toolkit/TextRules.h"

namespace exec {

namespace {

QString shownTitle(const QString& columnTitle, bool upperCase) {
    return upperCase ? toolkit::upperAZ(columnTitle) : columnTitle;
}

} // namespace

ResultsPopupState resultsPopupState(const QString& columnTitle, const QString& cellText,
                                    const QString& user, bool upperCase) {
    ResultsPopupState state;
    state.addColEnabled = !columnTitle.isEmpty();
    state.addColCaption =
        QStringLiteral("&Add Col to SQL [%1]").arg(shownTitle(columnTitle, upperCase));
    // Otherwise spid stays empty, so the three spid captions show "[]" and their items are
    // disabled.
    if (toolkit::lowerAZ(columnTitle).contains(QStringLiteral("spid")) &&
        actions::isProcessId(cellText))
        state.spid = cellText;
    state.showPlanCaption = QStringLiteral("&Show Spid Plan [%1]").arg(state.spid);
    state.killCaption = QStringLiteral("&Kill the Spid [%1]").arg(state.spid);
    state.showStackCaption = QStringLiteral("&Spid StackTrace [%1]").arg(state.spid);
    state.showPlanEnabled = !state.spid.isEmpty();
    // Kill and stack trace also require the user to be exactly "sa".
    state.killAndStackEnabled = state.showPlanEnabled && user == QStringLiteral("sa");
    return state;
}

// With upperCase set, title "spid" gives "--SPID".
QString addColumnLine(const QString& columnTitle, bool upperCase) {
    return QStringLiteral("--") + shownTitle(columnTitle, upperCase);
}

} // namespace exec
