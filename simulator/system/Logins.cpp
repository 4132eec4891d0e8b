/*
 * Checks and adds rows of sim_login, which holds each login's name, password and suid. The
 * password is compared exactly as it is stored.
 */
#include "simulator/system/Logins.h"

#include "simulator/base/EngineErrors.h"
#include "simulator/base/ServerErrors.h"

namespace sim {

void authenticate(SqliteDatabase& db, const std::string& login, const std::string& password) {
    if (login.empty())
        throw errors::loginFailed();
    auto query = db.prepare("select password from sim_login where name = ?1");
    query.bind(1, login);
    // An unknown login and a wrong password throw the same error.
    if (!query.step() || query.textView(0) != password)
        throw errors::loginFailed();
}

void addLogin(SqliteDatabase& db, const std::string& login, const std::string& password) {
    if (login.empty())
        throw errors::loginNameEmpty();
    // The existence check and the insert share one transaction, so no other connection can add the
    // same name in between.
    SqliteTransaction transaction(db);
    auto exists = db.prepare("select 1 from sim_login where name = ?1");
    exists.bind(1, login);
    if (exists.step())
        throw errors::loginExists(login);
    // The new suid is one above the largest; on an empty table, coalesce gives 1 + 1 = 2.
    auto insert = db.prepare("insert into sim_login select ?1, ?2, coalesce(max(suid), 1) + 1 "
                             "from sim_login");
    insert.bind(1, login).bind(2, password).run();
    transaction.commit();
}

} // namespace sim
