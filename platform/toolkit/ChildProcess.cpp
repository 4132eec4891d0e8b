/*
 * Runs a program and waits for it up to timeoutMs. The outcome's fields record how far it got:
 * started, finished, then exit code.
 */
#include "platform/toolkit/ChildProcess.h"

#include <QProcess>

namespace toolkit {

ChildOutcome runChildProcess(const QString& program, const QStringList& arguments,
                             const QString& workingDirectory, int timeoutMs) {
    ChildOutcome outcome;
    // An empty program is never started and reports started as false.
    if (program.isEmpty())
        return outcome;
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setWorkingDirectory(workingDirectory);
    // The child's output goes straight to this process's stdout and stderr, so nothing is buffered
    // here.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start();
    outcome.started = child.waitForStarted();
    if (!outcome.started)
        return outcome;
    outcome.finished = child.waitForFinished(timeoutMs);
    if (!outcome.finished) {
        // After the kill, the wait lets the child be reaped; exitCode stays -1.
        child.kill();
        child.waitForFinished();
        return outcome;
    }
    outcome.exitCode = child.exitCode();
    return outcome;
}

} // namespace toolkit
