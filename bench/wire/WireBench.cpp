// The same 30,000-row by 20-column result fetched from the simulated server's
// TDS listener by four clients, side by side: the program's ODBC backend
// (unixODBC and FreeTDS) into the results grid and then its results file,
// the same backend into nothing, FreeTDS's tsql to /dev/null and fisql to a
// file. Compare the times: grid and file against fisql, no grid against tsql.

#include "app/paBrindles.h"
#include "bench/support/BenchMain.h"
#include "bench/support/WideTable.h"
#include "platform/toolkit/StringGridView.h"
#include "simulator/tds/TdsListener.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// Processor time of this process (the listener's threads included) and of the
// clients it has started, in milliseconds: on a busy machine it says more than
// the time on the wall.
double processorMs() {
    const auto ms = [](const rusage& usage) {
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return ms(self) + ms(children);
}

// Reports the processor time per iteration, clients included, as "cpu_all_ms".
class ProcessorClock {
public:
    explicit ProcessorClock(benchmark::State& state) : state_(state), start_(processorMs()) {}
    ~ProcessorClock() {
        state_.counters["cpu_all_ms"] =
            (processorMs() - start_) /
            double(std::max<benchmark::IterationCount>(1, state_.iterations()));
    }

private:
    benchmark::State& state_;
    double start_;
};

constexpr int kRows = 30000;
constexpr int kCols = 20;
constexpr const char* kServer = "farrowdale_bench";
const QString kSelect = QStringLiteral("select * from tempdb..wide order by c1");

// The listener over a state file holding the table, and a private
// freetds.conf naming it, for the whole run.
class WireServer {
public:
    WireServer() {
        if (!dir_.isValid())
            throw std::runtime_error("no scratch directory");
        const std::string state = dir_.filePath(QStringLiteral("wide.asesim")).toStdString();
        bench::fillWideTable(state, kRows, kCols);
        tds::ListenerSettings settings;
        settings.dataSource = "sim:" + state;
        listener_ = std::make_unique<tds::TdsListener>(settings);
        QFile conf(dir_.filePath(QStringLiteral("freetds.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write freetds.conf");
        conf.write(QByteArray("[") + kServer +
                   "]\n\thost = 127.0.0.1\n\tport = " + QByteArray::number(listener_->port()) +
                   "\n\ttds version = 5.0\n\tclient charset = UTF-8\n");
        conf.close();
        qputenv("FREETDSCONF", QFile::encodeName(conf.fileName()));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<tds::TdsListener> listener_;
};

// One window connected through FreeTDS, as a user connects to a server by name.
struct WireWindow {
    WireServer server;
    toolkit::ScriptedDialogs dialogs;
    toolkit::SystemClock clock;
    TfmBrindle window{dialogs, clock};

    WireWindow() {
        window.show();
        window.ADOConn.SetConnectionString(
            QStringLiteral("Provider=ASEOLEDB.1;User ID=sa;Data Source=%1;Password=").arg(kServer));
        window.bLoggedIn = true;
        window.cbAppend->setChecked(false);
        window.cbAutoSaveResult->setChecked(true); // Save Results writes sResultsFile, no dialog
    }
    void run() {
        window.reSQLs->setPlainText(kSelect);
        window.btSQLExec->click();
        if (!dialogs.messages.empty())
            throw std::runtime_error(dialogs.messages.back().text.toStdString());
    }
    toolkit::StringGrid& grid() { return window.sgSQL->grid(); }
};

void BM_ProgramIntoGridThenResultsFile(benchmark::State& state) {
    WireWindow& w = keptUntilBenchmarksEnd<WireWindow>();
    const QString file = w.server.path(QStringLiteral("results.xls"));
    const ProcessorClock processor(state);
    for (auto _ : state) {
        QFile::remove(file);
        w.run();
        w.window.sResultsFile = file;
        w.window.iSaveFromRow = 0;
        w.window.btSaveSQLRes->click();
        if (w.grid().RowCount() != kRows + 1 || !QFile::exists(file))
            state.SkipWithError("the result did not reach the grid and the file");
    }
}
BENCHMARK(BM_ProgramIntoGridThenResultsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramWithoutGrid(benchmark::State& state) {
    db::AdoQuery& query = keptUntilBenchmarksEnd<WireWindow>().window.qryDynamic;
    const ProcessorClock processor(state);
    for (auto _ : state) {
        query.Close();
        query.SetSQL({QStringLiteral("/**/"), kSelect});
        query.Open();
        qint64 characters = 0;
        int rows = 0;
        for (; !query.Eof(); query.Next(), ++rows)
            for (int c = 0; c < kCols; ++c)
                characters += query.FieldText(c).size();
        query.Close();
        if (rows != kRows)
            state.SkipWithError("the result did not have every row");
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_ProgramWithoutGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

// A FreeTDS client run to its end; false when it fails to start or finish.
bool runClient(const QString& program, const QStringList& arguments, const QByteArray& input,
               const QString& output) {
    QProcess process;
    process.setStandardOutputFile(output);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    process.write(input);
    process.closeWriteChannel();
    return process.waitForFinished(120000);
}

void BM_TsqlToDevNull(benchmark::State& state) {
    keptUntilBenchmarksEnd<WireWindow>();
    const QByteArray input = kSelect.toUtf8() + "\ngo\nexit\n";
    const ProcessorClock processor(state);
    for (auto _ : state)
        if (!runClient("tsql", {"-S", kServer, "-U", "sa", "-P", "", "-o", "q"}, input,
                       "/dev/null"))
            state.SkipWithError("tsql did not run");
}
BENCHMARK(BM_TsqlToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FisqlToFile(benchmark::State& state) {
    WireWindow& w = keptUntilBenchmarksEnd<WireWindow>();
    const QString script = w.server.path(QStringLiteral("select.sql"));
    const QString output = w.server.path(QStringLiteral("fisql.out"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the script");
    file.write(kSelect.toUtf8() + "\ngo\n");
    file.close();
    const ProcessorClock processor(state);
    for (auto _ : state)
        if (!runClient("fisql", {"-S", kServer, "-U", "sa", "-P", "", "-i", script, "-o", output},
                       {}, "/dev/null"))
            state.SkipWithError("fisql did not run");
}
BENCHMARK(BM_FisqlToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
