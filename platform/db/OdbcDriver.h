#pragma once

// The backend over the unixODBC driver manager: a real server, through the
// driver a DSN or DRIVER keyword names.

#include "platform/db/Driver.h"
#include "platform/db/OdbcConnectionString.h"

namespace db {

// Both connect without any prompt; the login gives up after loginTimeoutSeconds.
// By a connection string that names the driver:
std::unique_ptr<Driver> connectOdbc(const QString& odbcConnectionString);
// By a data source, the login passed beside it:
std::unique_ptr<Driver> connectOdbc(const OdbcDataSourceLogin& login);

inline constexpr int loginTimeoutSeconds = 30;

} // namespace db
