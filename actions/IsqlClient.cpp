/*
 * Decides which isql program to start, adjusts its arguments for that program, and turns the wait
 * setting into a time bound. All three work from one ClientEnvironment read, so a single action
 * sees a single set of variables. The order of choice is: a "sim:" server, then FARROWDALE_ISQL,
 * then an installed client, then fisql.
 */
#include "actions/IsqlClient.h"

#include "actions/IsqlCommand.h"

#include "platform/toolkit/TextRules.h"

#include <QFileInfo>

namespace actions {

namespace {
constexpr int kDefaultWaitSeconds = 60;
constexpr int kLongestWaitSeconds = 24 * 3600;
} // namespace

ClientEnvironment clientEnvironment() {
    return {qEnvironmentVariable("FARROWDALE_ISQL"), qEnvironmentVariable("SYBASE"),
            qEnvironmentVariable("SYBASE_OCS"), qEnvironmentVariable("FARROWDALE_ISQL_WAIT")};
}

QString isqlProgram(const QString& server, const QString& programDir,
                    const ClientEnvironment& environment) {
    // The server is trimmed first, so " sim:x" also counts. This check comes before every
    // variable, so FARROWDALE_ISQL never replaces the simulated client.
    if (toolkit::trimText(server).startsWith(u"sim:"))
        return programDir + QStringLiteral("/farrowdale-isql");
    if (!environment.farrowdaleIsql.isEmpty())
        return environment.farrowdaleIsql;
    // Both variables must be set and the file must exist. Otherwise the search falls through to
    // fisql.
    if (!environment.sybase.isEmpty() && !environment.sybaseOcs.isEmpty()) {
        const QString installed =
            environment.sybase + u'/' + environment.sybaseOcs + QStringLiteral("/bin/isql");
        if (QFileInfo(installed).isFile())
            return installed;
    }
    return QStringLiteral("fisql");
}

QStringList clientArguments(const QString& program, const IsqlLogin& login) {
    QStringList arguments = isqlArguments(login);
    // Only an element exactly equal to "-P" matches. isqlArguments produces that only when the
    // trimmed password is empty.
    const qsizetype password = arguments.indexOf(QStringLiteral("-P"));
    // Only the file name is compared, so a full path such as /usr/bin/fisql matches too.
    if (password >= 0 && QFileInfo(program).fileName() == u"fisql")
        arguments.insert(password + 1, QString());
    return arguments;
}

int isqlWaitMs(const ClientEnvironment& environment) {
    bool ok = false;
    const int seconds = environment.waitSeconds.trimmed().toInt(&ok);
    // For example, "90" gives 90000 ms. "0", "-5", "abc" and "100000" (over a day) all give 60000.
    const bool usable = ok && seconds > 0 && seconds <= kLongestWaitSeconds;
    return (usable ? seconds : kDefaultWaitSeconds) * 1000;
}

} // namespace actions
