#include "actions/IsqlScriptRun.h"

#include "actions/IsqlCommand.h"
#include "platform/toolkit/ChildProcess.h"
#include "platform/toolkit/StringList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace actions {

namespace {

// An output file that survives its removal would later be shown as this run's output.
void removeEarlierFile(const QString& path) {
    QFile::remove(path);
    if (QFileInfo::exists(path))
        throw std::runtime_error(QStringLiteral("Cannot delete file \"%1\".")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
}

IsqlRunOutcome runSteps(const IsqlScriptRun& run, const QStringList& script,
                        toolkit::StringList& scratch, const std::function<void()>& pump) {
    const QString scriptFile = scriptFileName(run.dir);
    const QString outputFile = outputFileName(run.dir);
    removeEarlierFile(scriptFile);
    removeEarlierFile(outputFile);
    pump();
    scratch.Clear();
    for (const QString& line : script)
        scratch.Add(line);
    // The client reads plain 8-bit text, whatever file the scratch list last loaded.
    toolkit::saveTextFile(scriptFile, scratch.Lines, toolkit::TextEncoding::Utf8);
    pump();
    const toolkit::ChildOutcome child =
        toolkit::runChildProcess(run.program, run.arguments, run.workingDirectory, run.waitMs);
    pump();
    // A client killed at the bound may have left half an answer behind.
    if (child.started && !child.finished)
        return {IsqlRunResult::NotRun, {}};
    if (!QFileInfo::exists(outputFile))
        return {IsqlRunResult::NotRun, {}};
    scratch.LoadFromFile(outputFile);
    return {IsqlRunResult::Loaded, {}};
}

} // namespace

IsqlRunOutcome runIsqlScript(const IsqlScriptRun& run, const QStringList& script,
                             toolkit::StringList& scratch, const std::function<void()>& pump) {
    try {
        return runSteps(run, script, scratch, pump);
    } catch (const std::exception& failure) {
        return {IsqlRunResult::Failed, QString::fromUtf8(failure.what())};
    }
}

} // namespace actions
