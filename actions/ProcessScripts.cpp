/*
 * Builds the text sent to the server about one process: a kill statement, or an isql script for
 * its plan or its stack. isProcessId screens the id before it goes into any of them.
 */
#include "actions/ProcessScripts.h"

#include <algorithm>

namespace actions {

bool isProcessId(const QString& text) {
    // "" is rejected and "42" is accepted. "-1", " 7" and non-ASCII digits fail the '0' to '9'
    // check.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QStringList killStatement(const QString& spid) {
    return {QStringLiteral("/**/"), QStringLiteral("kill ") + spid};
}

QStringList showPlanScript(const QString& spid) {
    // Each batch ends with "go", which is what makes isql send it.
    return {QStringLiteral("exec sp_showplan ") + spid + QStringLiteral(",null,null,null"),
            QStringLiteral("go")};
}

QStringList stackTraceScript(const QString& spid) {
    return {QStringLiteral("dbcc traceon (3604)"), QStringLiteral("go"),
            QStringLiteral("dbcc stacktrace(") + spid + u')', QStringLiteral("go")};
}

} // namespace actions
