#pragma once

// How the two providers reach the ODBC driver manager:
//   MSDASQL:  the data source, user and password go to SQLConnect as separate
//             arguments, the catalogue as SQL_ATTR_CURRENT_CATALOG: no text to parse.
//   ASEOLEDB: DRIVER={<driver>};SERVERNAME=<Data Source>;UID=...;PWD=...;DATABASE=...;
//             ClientCharset=UTF-8
// The catalogue defaults to master. The FreeTDS driver ends a braced value at the
// first "};" (or "}" at the very end) and never reads "}}" as one "}", so a value
// holding ";", "{", "}", "=" or blanks at either end is wrapped in braces as it
// stands, and one the driver would cut short is refused before anything is sent.

#include "platform/db/ConnectionString.h"

namespace db {

struct OdbcDataSourceLogin {
    QString dataSource;
    QString user;
    QString password;
    QString catalog;
};

// `what` names the value in the refusal ("password"). Throws DbError for a value
// holding "};" or ending with "}".
QString odbcValue(const QString& value, const QString& what);
OdbcDataSourceLogin odbcDataSourceLogin(const ConnectionSettings& settings);
// Throws DbError, naming the value, when a value cannot be passed to the driver.
QString odbcAseServerString(const ConnectionSettings& settings, const QString& driverName);
// FARROWDALE_ASE_DRIVER when set, else FreeTDS.
QString aseDriverName();

} // namespace db
