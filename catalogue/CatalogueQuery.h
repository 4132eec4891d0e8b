#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TfmBrindle;
namespace db {
class AdoQuery;
}

// One catalogue statement on the window's shared query, as every catalogue and
// composer action runs it.
namespace catalogue {

enum class FullLogging { Honoured, Ignored };

// Closes the query, sends the lines, opens it and hands it to read, then
// closes it and, when "F&ull Logging" is ticked and logging is honoured, logs
// the statement. The window's run guard is held throughout, so nothing the
// query's user starts can reuse the query meanwhile. Returns the failure's
// message, if any; nothing is logged then.
std::optional<QString> runCatalogueQuery(TfmBrindle& w, const QStringList& lines,
                                         const std::function<void(db::AdoQuery&)>& read,
                                         FullLogging logging);

// The error box of a failed catalogue action: "Oups... " and the message.
void showFailure(TfmBrindle& w, const std::optional<QString>& failure);

} // namespace catalogue
