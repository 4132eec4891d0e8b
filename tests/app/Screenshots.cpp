// Grabs each tab of the window, offscreen, into PNG files for the README:
//   farrowdale-screenshots <directory>
// The window is connected to a fresh simulated server, has read its monitoring
// configuration and run its query, so the pictures show what a user sees after
// a first sample; on the MonTables tab a table is chosen and its columns
// listed. Two more pictures show the SQL tab with the graph of counters sampled
// over ten minutes, and with the query composer open. A last one shows the
// same run through FreeTDS, to the server served on a loopback port
// (farrowdale --demo-server).

#include "app/DemoServer.h"
#include "app/paBrindles.h"
#include "platform/toolkit/ProcessSettings.h"
#include "platform/toolkit/StringGridView.h"
#include "simulator/SimServer.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

namespace {

int rowHolding(const toolkit::StringGrid& grid, int col, const QString& text) {
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(col, r) == text)
            return r;
    return 1;
}

// The table a DBA watches first, chosen in the list with its columns below it.
void chooseTableAndColumn(TfmBrindle& window) {
    toolkit::StringGrid& tables = window.sgMonTables->grid();
    tables.SetRow(rowHolding(tables, 0, QStringLiteral("monProcessActivity")));
    window.sgMonTablesDblClick();
    toolkit::StringGrid& columns = window.sgMonColumns->grid();
    columns.SetRow(rowHolding(columns, 1, QStringLiteral("LogicalReads")));
}

// The composer opened beside the SQL window: every table, one chosen, its columns, and
// two of them added to the SQL window.
void composeFromCatalogue(TfmBrindle& window) {
    window.tbTabStrip->setCurrentIndex(2);
    window.sbExpandLeft->click();
    window.btAllTbls->click();
    window.cbTbl->setCurrentIndex(window.cbTbl->findText(QStringLiteral("monProcessActivity")));
    window.cbTblSelect();
    window.cbTblDblClick();
    QListWidget* columns = window.lbCols;
    // The focused item first: making an item current selects it alone.
    columns->setCurrentItem(
        columns->findItems(QStringLiteral("CPUTime"), Qt::MatchExactly).front());
    window.lbColsClick();
    columns->findItems(QStringLiteral("LogicalReads"), Qt::MatchExactly).front()->setSelected(true);
    window.btAddSQL->click();
}

// Says which file could not be written, so that a failed run is not a silent exit status.
bool savedAs(const QPixmap& picture, const QString& file) {
    if (picture.save(file))
        return true;
    std::fprintf(stderr, "farrowdale-screenshots: cannot write %s\n", qPrintable(file));
    return false;
}

bool grabInto(TfmBrindle& window, const QDir& directory, const char* name) {
    QApplication::processEvents();
    return savedAs(window.grab(), directory.filePath(name));
}

const char* const kSample = "select getdate() 'SampleTime', sum(CPUTime) 'CPUTime', "
                            "count(*) 'Sessions' from master..monProcessActivity";

QString cellText(const sim::SimValue& value) {
    switch (value.kind) {
    case sim::SimValue::Kind::Integer:
        return QString::number(value.integer);
    case sim::SimValue::Kind::Real:
        return QString::number(value.real);
    case sim::SimValue::Kind::DateTime:
        return toolkit::formatDateTime(QDateTime::fromString(
            QString::fromStdString(value.text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    default:
        return QString::fromStdString(value.text);
    }
}

// What "Auto Exec Each" with "Sum Results" collects from the sample statement
// every 15 seconds for ten minutes. The server runs on a clock of its own that
// steps through those minutes, so the picture needs no waiting.
void fillWithSamples(TfmBrindle& window) {
    auto at = std::chrono::system_clock::now();
    const auto session = sim::SimSession::open("sim:demo", "sa", "", [&at] { return at; });
    toolkit::StringGrid& grid = window.sgSQL->grid();
    const int samples = 40;
    grid.SetRowCount(samples + 1);
    grid.SetColCount(3);
    for (int r = 1; r <= samples; ++r, at += std::chrono::seconds(15)) {
        const sim::SimResult result = session->execute(kSample).results.front();
        for (int c = 0; c < 3; ++c) {
            grid.SetCells(c, 0, QString::fromStdString(result.columns[std::size_t(c)]));
            grid.SetCells(c, r, cellText(result.rows.front()[std::size_t(c)]));
        }
    }
}

// The graph of the samples over the SQL editor.
void plotSamples(TfmBrindle& window) {
    window.tbTabStrip->setCurrentIndex(2);
    window.reSQLs->setPlainText(QString::fromLatin1(kSample));
    fillWithSamples(window);
    window.sbGraph->click();
    window.cbTimeAxis->setEditText(QStringLiteral("SampleTime"));
    window.cbValueAxis->setEditText(QStringLiteral("CPUTime"));
    window.cbValueAxis2->setEditText(QStringLiteral("Sessions"));
    window.btSetGraph->click();
}

const QString kQuery =
    QStringLiteral("-- select * from master..monProcessActivity\nselect SPID, CPUTime, WaitTime, "
                   "LogicalReads from master..monProcessActivity");

bool grabOverTheNetwork(const QString& scratch, const QString& file) {
    const app::DemoServer server(scratch);
    toolkit::ScriptedDialogs dialogs;
    toolkit::SystemClock clock;
    TfmBrindle window(dialogs, clock);
    window.cbOLEDB->setChecked(true);
    window.cbDb->setEditText(QString(app::kDemoServerName));
    window.reSQLs->setPlainText(kQuery);
    window.show();
    window.btOk->click();
    window.btSQLExec->click();
    window.tbTabStrip->setCurrentIndex(2);
    QApplication::processEvents();
    const bool saved = savedAs(window.grab(), file);
    window.ADOConn.Close();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: farrowdale-screenshots <directory>\n", stderr);
        return 2;
    }
    // Named before the run moves into its scratch folder, so a relative directory means the one
    // the user started in.
    const QDir pictures(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // The demo server's state file and the server list stay out of the user's own.
    const QTemporaryDir scratch;
    qputenv("TEMP", QFile::encodeName(scratch.path()));
    QDir::setCurrent(scratch.path());
    toolkit::ScriptedDialogs dialogs;
    toolkit::SystemClock clock;
    TfmBrindle window(dialogs, clock);
    window.cbDb->setEditText(QStringLiteral("sim:demo"));
    window.reSQLs->setPlainText(kQuery);
    window.show();
    window.btOk->click();
    window.bbtGetConfigs->click();
    window.cbLog->setChecked(true);
    window.btSQLExec->click();
    chooseTableAndColumn(window);
    const char* names[] = {"tab-configurations.png", "tab-montables.png", "tab-sql.png",
                           "tab-log.png"};
    for (int tab = 0; tab < 4; ++tab) {
        window.tbTabStrip->setCurrentIndex(tab);
        if (!grabInto(window, pictures, names[tab]))
            return 1;
    }
    plotSamples(window);
    if (!grabInto(window, pictures, "tab-sql-graph.png"))
        return 1;
    window.FormKeyPress(QChar(27));
    composeFromCatalogue(window);
    if (!grabInto(window, pictures, "tab-sql-composer.png"))
        return 1;
    return grabOverTheNetwork(scratch.path(), pictures.filePath("demo-server.png")) ? 0 : 1;
}
