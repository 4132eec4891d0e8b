/*
 * Drives the shared benchmark window against a simulated server whose file lives in the scratch
 * directory. table() declares a table through the window's own query, then fills it with SQL run
 * straight on the same file by SQLite, and remembers the name so later calls reuse the table.
 * run() presses Execute and turns the latest error box into an exception.
 */
#include "bench/exec/ExecBenchWindow.h"

#include "bench/support/BenchMain.h"
#include "platform/toolkit/StringGridView.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Fills the server's stored table straight through SQLite, in one transaction.
void fillTable(const QString& serverFile, const QString& storedName, int rows, int columns) {
    // c1 takes the row number i and each later column c text built per row, so row 7 of column 3
    // reads r7c3.
    QStringList values{QStringLiteral("i")};
    for (int c = 2; c <= columns; ++c)
        values.append(QStringLiteral("'r' || i || 'c%1'").arg(c));
    // The recursive select counts i from 1 to rows and inserts one row per i, all between begin
    // and commit; the stored name holds a dot, as in tempdb.t5x3, so it is double-quoted as one
    // identifier.
    const QString sql =
        QStringLiteral("begin; with recursive n(i) as (select 1 union all select i + 1 from n "
                       "where i < %1) insert into \"%2\" select %3 from n; commit;")
            .arg(rows)
            .arg(storedName, values.join(QStringLiteral(", ")));
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(serverFile.toUtf8().constData(), &db);
    // A failed open passes its own code on, so the single check below covers both steps.
    const int filled = opened == SQLITE_OK
                           ? sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr)
                           : opened;
    // Closed on every path, since SQLite can hand back a handle even when opening fails.
    sqlite3_close(db);
    if (filled != SQLITE_OK)
        throw std::runtime_error("the benchmark table could not be filled");
}

} // namespace

ExecBenchWindow::ExecBenchWindow() {
    window.show();
    window.tbTabStrip->setCurrentIndex(2);
    window.ADOConn.SetConnectionString(
        QStringLiteral("Provider=MSDASQL.1;User ID=sa;Data Source=sim:%1;Password=")
            .arg(dir_.filePath(QStringLiteral("bench.asesim"))));
    window.bLoggedIn = true;
}

QString ExecBenchWindow::table(int rows, int columns) {
    const QString name = QStringLiteral("t%1x%2").arg(rows).arg(columns);
    // A repeated rows and columns pair reuses the table made earlier.
    if (!tables_.contains(name)) {
        QStringList definitions{QStringLiteral("c1 int")};
        for (int c = 2; c <= columns; ++c)
            definitions.append(QStringLiteral("c%1 varchar(16)").arg(c));
        // The table must exist on the server before fillTable inserts into it, or the insert fails
        // and throws.
        execSQL(QStringLiteral("create table tempdb..%1 (%2)")
                    .arg(name, definitions.join(QStringLiteral(", "))));
        fillTable(dir_.filePath(QStringLiteral("bench.asesim")), QStringLiteral("tempdb.") + name,
                  rows, columns);
        // Recorded only after filling succeeds, so a throw leaves the name free to be made again.
        tables_.insert(name);
    }
    return QStringLiteral("select * from tempdb..%1").arg(name);
}

void ExecBenchWindow::execSQL(const QString& sql) {
    window.qryDynamic.SetSQL({QStringLiteral("/**/"), sql});
    window.qryDynamic.ExecSQL();
    window.qryDynamic.Close();
}

void ExecBenchWindow::run(const QString& sql) {
    window.reSQLs->setPlainText(sql);
    window.btSQLExec->click();
    // Any message recorded during the click counts as failure; clearing the list keeps it from
    // failing the next run.
    if (!dialogs_.messages.empty()) {
        const QString failure = dialogs_.messages.back().text;
        dialogs_.messages.clear();
        throw std::runtime_error(failure.toStdString());
    }
}

toolkit::StringGrid& ExecBenchWindow::grid() {
    return window.sgSQL->grid();
}

ExecBenchWindow& sharedBenchWindow() {
    return keptUntilBenchmarksEnd<ExecBenchWindow>();
}
