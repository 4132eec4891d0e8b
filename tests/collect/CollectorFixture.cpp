/*
 * Implements CollectorTest. Each test gets ExecWindowTest's setup, then a stock_watch table in
 * tempdb on the simulated demo server and kSql written to stock.sql. onServer and valueOnServer
 * open a connection of their own, with the same connection string collect uses, to run a batch or
 * read one value. collect runs the collector in process, with settings built as the command line
 * would build them. Its hooks replace each wait with the next betweenSamples step and gather the
 * report lines. samplesFile gives the bytes the results should hold after a number of samples.
 */
#include "tests/collect/CollectorFixture.h"

#include "app/ServerConnectionText.h"
#include "collect/ResultsStream.h"
#include "collect/SqlFile.h"
#include "platform/db/Ado.h"

const QString CollectorTest::kServer = QStringLiteral("sim:demo");

// A leading comment line and an inner blank line, both of which the SQL file reader has to deal
// with.
const QString CollectorTest::kSql = QStringLiteral("-- stock on hand\n"
                                                   "select Item, OnHand, Note, Counted\n"
                                                   "  from tempdb..stock_watch\n"
                                                   "\n"
                                                   "order by Item\n");

// The title, then the three rows in the order kSql's "order by Item" is expected to return them,
// cells joined by "^". The cell holding "^" is written as is, the NULL Note becomes an empty
// field, and a datetime at midnight shows without its time.
const QStringList CollectorTest::kTitleAndRows = {
    "Item^OnHand^Note^Counted", "bolts^120^a,b^c^11/12/2026 10:00:00", "nuts^7^^11/12/2026",
    "écrous^-3^ünïcode^11/12/2026 23:59:59"};

void CollectorTest::SetUp() {
    ExecWindowTest::SetUp();
    createStockTable();
    writeSqlFile(kSql);
}

void CollectorTest::writeSqlFile(const QString& sql) {
    QFile file(sqlFile());
    // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The SQL is written as UTF-8 with no byte-order mark.
    file.write(sql.toUtf8());
}

QByteArray CollectorTest::samplesFile(int samples) {
    QStringList lines{kTitleAndRows.front()};
    for (int i = 0; i < samples; ++i)
        lines += kTitleAndRows.mid(1);
    // For two samples: the title plus 2 × 3 rows is seven lines, each ending in CRLF, including
    // the last.
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

void CollectorTest::createStockTable() {
    // One batch creates the table and inserts the three rows. The bolts Note holds the delimiter,
    // nuts has a NULL Note and a date with no time, and the third row has text outside ASCII.
    onServer("create table tempdb..stock_watch (Item varchar(20), OnHand int, Note varchar(40) "
             "null, Counted datetime)\n"
             "insert into tempdb..stock_watch values (\"bolts\", 120, \"a,b^c\", "
             "\"2026-12-11 10:00:00\")\n"
             "insert into tempdb..stock_watch values (\"nuts\", 7, null, \"2026-12-11\")\n"
             "insert into tempdb..stock_watch values (\"écrous\", -3, \"ünïcode\", "
             "\"2026-12-11 23:59:59\")");
}

void CollectorTest::onServer(const QString& sql) {
    db::AdoConnection connection;
    connection.SetConnectionString(app::connectionString(true, "sa", kServer, ""));
    db::AdoQuery query(connection);
    query.SetSQL({QStringLiteral("/**/"), sql});
    // ExecSQL runs the batch without opening a result set.
    query.ExecSQL();
}

QString CollectorTest::valueOnServer(const QString& select) {
    db::AdoConnection connection;
    connection.SetConnectionString(app::connectionString(true, "sa", kServer, ""));
    db::AdoQuery query(connection);
    query.SetSQL({QStringLiteral("/**/"), select});
    query.Open();
    // The first field of the first row of the select's result.
    return query.FieldText(0);
}

QStringList CollectorTest::collect(const QString& results, int count,
                                   std::vector<std::function<void()>> betweenSamples) {
    collect::CollectorSettings settings;
    settings.connectionString = app::connectionString(true, "sa", kServer, "");
    // Statements are read from stock.sql here, so writeSqlFile must come before collect to change
    // what runs.
    settings.statementLines = collect::sampleStatementLines(sqlFile());
    // The one-second interval is never waited out, because the wait hook below returns at once.
    settings.interval = std::chrono::seconds(1);
    settings.count = count;
    const collect::ResultsStream stream(results, "^");
    QStringList reports;
    std::size_t waits = 0;
    // Gets the delay the collector would wait. It runs the step for this wait if there is one,
    // counts the wait and returns true every time.
    const collect::CollectorHooks hooks{[&](std::chrono::milliseconds) {
                                            if (waits < betweenSamples.size())
                                                betweenSamples[waits]();
                                            ++waits;
                                            return true;
                                        },
                                        [] { return false; },
                                        [&reports](const QString& line) { reports.append(line); }};
    // clock is the fixture's own member, passed in with the hooks.
    collect::runCollector(settings, stream, clock, hooks);
    return reports;
}
