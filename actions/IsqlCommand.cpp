/*
 * Builds the isql argument list from a login, with the script and output files under fixed names
 * in the trimmed temporary directory. isqlCommandLine joins that same list with spaces behind
 * "isql".
 */
#include "actions/IsqlCommand.h"

#include "platform/toolkit/TextRules.h"

namespace actions {

QString scriptFileName(const QString& dir) {
    return dir + QStringLiteral("/temp.sql");
}

QString outputFileName(const QString& dir) {
    return dir + QStringLiteral("/temp.res");
}

QStringList isqlArguments(const IsqlLogin& login) {
    // The directory is trimmed once, so the -i and -o paths share the same form.
    const QString dir = toolkit::trimText(login.dir);
    // Each value is glued to its flag. An empty password therefore leaves a bare "-P", which
    // clientArguments looks for.
    return {QStringLiteral("-U") + toolkit::trimText(login.user),
            QStringLiteral("-P") + toolkit::trimText(login.password),
            QStringLiteral("-S") + toolkit::trimText(login.server),
            QStringLiteral("-i"),
            scriptFileName(dir),
            QStringLiteral("-o"),
            outputFileName(dir),
            QStringLiteral("-w"),
            QStringLiteral("321")};
}

QString isqlCommandLine(const IsqlLogin& login) {
    return QStringLiteral("isql ") + isqlArguments(login).join(u' ');
}

} // namespace actions
