/*
 * Builds the texts used to connect: the provider string, where the server list lives, and the
 * query for the connection's own process id.
 */
#include "app/ServerConnectionText.h"

#include "platform/db/ConnectionString.h"
#include "platform/toolkit/Environment.h"

#include <QDir>

namespace app {

QString connectionString(bool odbc, const QString& user, const QString& server,
                         const QString& password) {
    const QString provider = odbc ? QStringLiteral("MSDASQL.1") : QStringLiteral("ASEOLEDB.1");
    // The provider and the fixed keys stay exactly as written; only the user, server and password
    // pass through adoValue. The catalogue is always master.
    return QStringLiteral("Provider=") + provider +
           QStringLiteral(";Persist Security Info=False;User ID=") + db::adoValue(user) +
           QStringLiteral(";Data Source=") + db::adoValue(server) +
           QStringLiteral(";Initial Catalog=master;Password=") + db::adoValue(password);
}

QString serverListFile() {
    return toolkit::writableFileIn(QDir::currentPath(), kServerListFile);
}

QStringList ownSpidQuery() {
    return {QStringLiteral("/**/"), QStringLiteral("select @@spid SPID")};
}

} // namespace app
