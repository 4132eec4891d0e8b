/*
 * Starts the built program in a QProcess offscreen, waits for it with a one-minute limit and
 * collects its exit code and standard output. runProgram chains startProgram and waitForEnd, while
 * programCopy and touch let a test put the program and its exit marker in one directory.
 */
#include "tests/app/ProgramRun.h"

namespace programrun {

void startProgram(QProcess& process, const QString& program, const QStringList& arguments,
                  const QString& workDir) {
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TEMP", workDir);
    process.setProcessEnvironment(env);
    process.start();
    process.waitForStarted();
}

ProgramRun waitForEnd(QProcess& process) {
    ProgramRun run;
    // Generous: the marker is seen within about a second, but a loaded machine may be slow.
    run.finished = process.waitForFinished(60000);
    // A run still going after the limit is killed so the test does not leave it running; exitCode
    // is read afterwards either way.
    if (!run.finished)
        process.kill();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    return run;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QString& workDir) {
    QProcess process;
    startProgram(process, program, arguments, workDir);
    return waitForEnd(process);
}

QString programCopy(const QTemporaryDir& dir) {
    const QString copy = dir.filePath("farrowdale");
    if (QFile::copy(FARROWDALE_BINARY, copy))
        QFile(copy).setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace programrun
