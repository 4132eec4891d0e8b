/*
 * Chooses a backend from the parsed connection string. A data source starting with "sim:" goes to
 * the simulator whatever the provider. Otherwise the provider's name before its first dot selects
 * one of the two ODBC routes, and any other provider throws DbError.
 */
#include "platform/db/Driver.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcConnectionString.h"
#include "platform/db/OdbcDriver.h"
#include "platform/db/SimDriver.h"

namespace db {

namespace {

// For example, " msdasql.1" gives " msdasql", which after trimming matches MSDASQL regardless of
// case.
bool isProvider(const QString& provider, QLatin1StringView name) {
    return provider.section(u'.', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QString noResultSetText() {
    return QStringLiteral("CommandText does not return a result set");
}

std::unique_ptr<Driver> openDriver(const QString& connectionString) {
    const ConnectionSettings settings = parseConnectionString(connectionString);
    // Checked before the provider, so a simulator data source works with any provider text.
    if (settings.dataSource.startsWith(u"sim:"))
        return connectSimulator(settings);
    if (isProvider(settings.provider, QLatin1StringView("MSDASQL")))
        return connectOdbc(odbcDataSourceLogin(settings));
    if (isProvider(settings.provider, QLatin1StringView("ASEOLEDB")))
        return connectOdbc(odbcAseServerString(settings, aseDriverName()));
    throw DbError(QStringLiteral("Provider '%1' is not supported: use MSDASQL.1 or ASEOLEDB.1.")
                      .arg(settings.provider));
}

} // namespace db
