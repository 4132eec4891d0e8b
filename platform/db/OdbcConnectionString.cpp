/*
 * Prepares login values for the two ODBC routes: separate fields for a data source login, and a
 * keyword string for the ASE driver. The ASE string runs each value through odbcValue, which wraps
 * it in braces when it needs them. It refuses a value that the driver would end early inside its
 * braces.
 */
#include "platform/db/OdbcConnectionString.h"

#include "platform/db/DbError.h"

namespace db {

namespace {

// An empty value is never braced; for example, "a;b" or " a" needs braces, while "ab" does not.
bool needsBraces(const QString& value) {
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    for (QChar c : value)
        if (c == u';' || c == u'{' || c == u'}' || c == u'=')
            return true;
    return false;
}

QString catalogOf(const ConnectionSettings& settings) {
    // An empty catalogue becomes master.
    return settings.initialCatalog.isEmpty() ? QStringLiteral("master") : settings.initialCatalog;
}

} // namespace

QString odbcValue(const QString& value, const QString& what) {
    // For example, "pa};x" and "pa}" are refused, while "p{a}x" passes and is braced as "{p{a}x}".
    if (value.contains(QStringLiteral("};")) || value.endsWith(u'}'))
        throw DbError(QStringLiteral("The ODBC driver cannot take a %1 that holds \"};\" or ends "
                                     "with \"}\"; connect through an ODBC data source instead.")
                          .arg(what));
    return needsBraces(value) ? u'{' + value + u'}' : value;
}

OdbcDataSourceLogin odbcDataSourceLogin(const ConnectionSettings& settings) {
    return {settings.dataSource, settings.userId, settings.password, catalogOf(settings)};
}

QString odbcAseServerString(const ConnectionSettings& settings, const QString& driverName) {
    // One value after the other, so that a refusal names the first value the driver cannot take.
    QString driver = odbcValue(driverName, QStringLiteral("driver name"));
    const QString server = odbcValue(settings.dataSource, QStringLiteral("server name"));
    const QString user = odbcValue(settings.userId, QStringLiteral("login name"));
    const QString password = odbcValue(settings.password, QStringLiteral("password"));
    const QString catalog = odbcValue(catalogOf(settings), QStringLiteral("database name"));
    // The driver name is always braced: installed driver names hold blanks.
    if (!driver.startsWith(u'{'))
        driver = u'{' + driver + u'}';
    return QStringLiteral("DRIVER=") + driver + QStringLiteral(";SERVERNAME=") + server +
           QStringLiteral(";UID=") + user + QStringLiteral(";PWD=") + password +
           QStringLiteral(";DATABASE=") + catalog + QStringLiteral(";ClientCharset=UTF-8");
}

QString aseDriverName() {
    // An empty variable counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("FARROWDALE_ASE_DRIVER");
    return fromEnvironment.isEmpty() ? QStringLiteral("FreeTDS") : fromEnvironment;
}

} // namespace db
