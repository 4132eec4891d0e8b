/*
 * Runs one catalogue statement on the window's shared dynamic query while the run guard is held,
 * and turns any std::exception into a message string. showFailure then shows that message. Callers
 * run the query first and call showFailure only after runCatalogueQuery has returned, so the modal
 * box never opens while bRunning is set.
 */
#include "catalogue/CatalogueQuery.h"

#include "app/RunGuard.h"
#include "app/paBrindles.h"

#include <QCheckBox>

namespace catalogue {

std::optional<QString> runCatalogueQuery(TfmBrindle& w, const QStringList& lines,
                                         const std::function<void(db::AdoQuery&)>& read,
                                         FullLogging logging) {
    const RunGuard running(w.bRunning);
    try {
        w.qryDynamic.Close();
        w.qryDynamic.SetSQL(lines);
        w.qryDynamic.Open();
        read(w.qryDynamic);
        w.qryDynamic.Close();
        if (logging == FullLogging::Honoured && w.cbFullLogging->isChecked())
            w.LogStatement(w.qryDynamic.CommandText() + QStringLiteral("\r\n"));
        return std::nullopt;
    } catch (const std::exception& error) {
        // Only std::exception is caught; the message's bytes are read as UTF-8.
        return QString::fromUtf8(error.what());
    }
}

void showFailure(TfmBrindle& w, const std::optional<QString>& failure) {
    // Called once the action's guard is gone, so what the box's own event loop runs may use the
    // query.
    if (failure)
        w.dialogs.MessageBox(toolkit::MsgKind::Error, QStringLiteral("Oups... ") + *failure,
                             toolkit::MsgButtons::Ok);
}

} // namespace catalogue
