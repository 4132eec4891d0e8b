/*
 * Creates tempdb..wide through a simulated session so the server knows its columns, then fills
 * that table with one SQLite transaction run directly on the state file.
 */
#include "bench/support/WideTable.h"

#include "simulator/SimServer.h"

#include <sqlite3.h>
#include <stdexcept>

namespace bench {

void fillWideTable(const std::string& stateFile, int rows, int columns) {
    std::string declared;
    std::string values;
    for (int c = 1; c <= columns; ++c) {
        const std::string name = "c" + std::to_string(c);
        // Odd columns are ints, even ones text.
        const bool number = c % 2 == 1;
        declared += (c > 1 ? ", " : "") + name + (number ? " int" : " varchar(30)");
        values += c > 1 ? ", " : "";
        // With 3 columns, row 4 gets c1 = 4, c2 = 'text 4 of 2' and c3 = 12.
        values += c == 1   ? std::string("i")
                  : number ? "i * " + std::to_string(c)
                           : "'text ' || i || ' of " + std::to_string(c) + "'";
    }
    const auto session = sim::SimSession::open("sim:" + stateFile, "sa", "");
    if (session->execute("create table tempdb..wide (" + declared + ")").error)
        throw std::runtime_error("cannot create tempdb..wide");
    // Straight into SQLite: the server's own inserts would take minutes.
    sqlite3* handle = nullptr;
    sqlite3_open(stateFile.c_str(), &handle);
    // Counts i from 1 to rows in one transaction; the stored name "tempdb.wide" is quoted because
    // of its dot.
    const std::string sql = "begin; with recursive n(i) as (select 1 union all select i + 1 from n "
                            "where i < " +
                            std::to_string(rows) + ") insert into \"tempdb.wide\" select " +
                            values + " from n; commit;";
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it.
    const std::string reason = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot fill tempdb..wide: " + reason);
}

} // namespace bench
