/*
 * Runs the collector as a command-line program. It parses the options, then settingsFrom reads the
 * SQL file, checks the results file and reads the password; any of these failing exits with status
 * 2 before a sample is taken. Next it catches stop signals, prints a start line and drives
 * runCollector. The hooks wait between samples, and a stop signal or the exit marker file next to
 * the program ends the run. Reports go to standard error through say, rows to the ResultsStream.
 */
#include "collect/CollectorMain.h"

#include "app/ExitMarker.h"
#include "app/ServerConnectionText.h"
#include "collect/Collector.h"
#include "collect/CollectorOptions.h"
#include "collect/PasswordSource.h"
#include "collect/ResultsStream.h"
#include "collect/SqlFile.h"
#include "collect/StopSignals.h"
#include "exec/DelimitedRows.h"
#include "platform/toolkit/Clock.h"
#include "platform/toolkit/Environment.h"

#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace collect {

namespace {

void say(const QString& line) {
    std::fprintf(stderr, "%s\n", qPrintable(line));
    // Flushed after each line so each report appears as soon as it is made.
    std::fflush(stderr);
}

// A results file that could never be written is a wrong argument, found before
// the first sample rather than after it.
void checkResultsFile(const QString& out) {
    // An empty name means standard output, which needs no check.
    if (out.isEmpty())
        return;
    const QFileInfo file(out);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        throw std::runtime_error(QStringLiteral("the folder of the results file %1 does not exist")
                                     .arg(out)
                                     .toStdString());
    if (file.isDir())
        throw std::runtime_error(
            QStringLiteral("the results file %1 is a folder").arg(out).toStdString());
    // A file not there yet counts as writable when its folder is.
    const bool writable =
        file.exists() ? file.isWritable() : toolkit::isWritableFolder(folder.filePath());
    if (!writable)
        throw std::runtime_error(
            QStringLiteral("the results file %1 cannot be written").arg(out).toStdString());
}

CollectorSettings settingsFrom(const CollectorOptions& options) {
    CollectorSettings settings;
    // Each step throws std::runtime_error, caught in collectorMain; their order decides which
    // problem is reported when several are wrong.
    settings.statementLines = sampleStatementLines(options.sqlFile);
    checkResultsFile(options.out);
    settings.connectionString = app::connectionString(options.odbc, options.user, options.server,
                                                      readPassword(options.passwordFile));
    settings.interval = std::chrono::seconds(options.intervalSeconds);
    settings.count = options.count;
    return settings;
}

} // namespace

int collectorMain(const QStringList& arguments, const QString& programFile) {
    const CollectorOptions options = parseCollectorOptions(arguments);
    // A parse error prints the reason followed by the usage and exits with 2.
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "farrowdale: %s\n%s", qPrintable(options.error),
                     qPrintable(collectorUsage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(collectorUsage()), stdout);
        return 0;
    }
    CollectorSettings settings;
    try {
        settings = settingsFrom(options);
    } catch (const std::exception& wrong) {
        say(QStringLiteral("farrowdale: ") + QString::fromUtf8(wrong.what()));
        return 2;
    }
    // Caught before the first sample, so a signal during that sample ends the run once it
    // completes.
    catchStopSignals();
    const ResultsStream results(options.out, exec::delimiterFromSeparator(options.delimiter));
    say(QStringLiteral("farrowdale: collecting from %1 every %2 s into %3; SIGTERM, Ctrl+C or "
                       "the file %4 stops it")
            .arg(options.server)
            .arg(options.intervalSeconds)
            .arg(results.target(), app::exitMarkerFile(programFile)));
    // The lambdas hold programFile by reference, which outlives runCollector; the third hook is
    // say itself.
    const CollectorHooks hooks{
        [&programFile](std::chrono::milliseconds delay) {
            return waitUnlessStopped(delay, programFile);
        },
        [&programFile] { return stopSignalled() || app::exitMarkerPresent(programFile); }, say};
    const toolkit::SystemClock clock;
    const int taken = runCollector(settings, results, clock, hooks);
    say(QStringLiteral("farrowdale: stopped after ") + counted(taken, QStringLiteral("sample")));
    // Status 0 even when every sample failed; failures show only in the reports.
    return 0;
}

} // namespace collect
