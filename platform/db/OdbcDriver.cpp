/*
 * Implements Driver over one shared OdbcSession. Each batch gets a fresh statement handle on the
 * session's connection. open steps past results that have no columns and hands the first one with
 * columns to an OdbcCursor, which then owns the statement. execute walks through every result, so
 * an error raised by a later statement in the batch still throws.
 */
#include "platform/db/OdbcDriver.h"

#include "platform/db/DbError.h"
#include "platform/db/OdbcCursor.h"
#include "platform/db/OdbcLogin.h"

namespace db {

namespace {

class OdbcDriver : public Driver {
public:
    explicit OdbcDriver(std::shared_ptr<OdbcSession> session) : session_(std::move(session)) {}

    std::unique_ptr<Cursor> open(const QString& batch) override;
    void execute(const QString& batch) override;

private:
    // Runs the batch and returns the statement with the outcome of its first result.
    std::unique_ptr<OdbcHandle> run(const QString& batch, SQLRETURN& rc);
    // SQL_NO_DATA from the run or from SQLMoreResults means there is no result to inspect, so the
    // column count is not read.
    static bool hasColumns(const OdbcHandle& statement, SQLRETURN rc);

    SQLHANDLE connection() const { return session_->connection.get(); }

    std::shared_ptr<OdbcSession> session_;
};

std::unique_ptr<OdbcHandle> OdbcDriver::run(const QString& batch, SQLRETURN& rc) {
    auto statement = std::make_unique<OdbcHandle>(SQL_HANDLE_STMT, connection());
    // Sent as UTF-8, the charset the ASE connection string asks the driver to use.
    QByteArray text = batch.toUtf8();
    // check throws DbError only on SQL_ERROR or SQL_INVALID_HANDLE; SQL_SUCCESS_WITH_INFO and
    // SQL_NO_DATA come back in rc.
    rc = statement->check(SQLExecDirect(statement->get(), reinterpret_cast<SQLCHAR*>(text.data()),
                                        SQLINTEGER(text.size())));
    return statement;
}

bool OdbcDriver::hasColumns(const OdbcHandle& statement, SQLRETURN rc) {
    if (rc == SQL_NO_DATA)
        return false;
    SQLSMALLINT columns = 0;
    statement.check(SQLNumResultCols(statement.get(), &columns));
    return columns > 0;
}

std::unique_ptr<Cursor> OdbcDriver::open(const QString& batch) {
    SQLRETURN rc = SQL_SUCCESS;
    std::unique_ptr<OdbcHandle> statement = run(batch, rc);
    // For example, "update ...; select ..." first yields the update's result without columns, and
    // SQLMoreResults moves on to the select.
    while (!hasColumns(*statement, rc)) {
        rc = statement->check(SQLMoreResults(statement->get()));
        if (rc == SQL_NO_DATA)
            throw DbError(noResultSetText());
    }
    return std::make_unique<OdbcCursor>(std::move(statement));
}

void OdbcDriver::execute(const QString& batch) {
    SQLRETURN rc = SQL_SUCCESS;
    std::unique_ptr<OdbcHandle> statement = run(batch, rc);
    // Each step can throw for a failing later statement; the statement is freed when the function
    // returns.
    while (statement->check(SQLMoreResults(statement->get())) != SQL_NO_DATA) {
    }
}

} // namespace

std::unique_ptr<Driver> connectOdbc(const QString& odbcConnectionString) {
    return std::make_unique<OdbcDriver>(
        logInWithString(odbcConnectionString, std::chrono::seconds(loginTimeoutSeconds)));
}

std::unique_ptr<Driver> connectOdbc(const OdbcDataSourceLogin& login) {
    return std::make_unique<OdbcDriver>(
        logInToDataSource(login, std::chrono::seconds(loginTimeoutSeconds)));
}

} // namespace db
