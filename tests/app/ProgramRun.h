#pragma once

// Runs the built program as a user starts it, offscreen, in a private directory.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace programrun {

struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    bool finished = false;
};

// Offscreen, in workDir, with workDir as its temporary directory.
void startProgram(QProcess& process, const QString& program, const QStringList& arguments,
                  const QString& workDir);

ProgramRun waitForEnd(QProcess& process);

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QString& workDir);

// A copy of the program in `dir`, so that its exit marker lies there too.
QString programCopy(const QTemporaryDir& dir);

void touch(const QString& path);

} // namespace programrun
