#pragma once

#include <QString>
#include <QStringList>

// Starts a program with its arguments, each passed whole (no shell and no
// splitting on blanks, so a blank or a quote inside an argument is just text),
// in a working directory, and waits for it within a bound; a child that
// outlives the bound is killed.
namespace toolkit {

struct ChildOutcome {
    bool started = false;
    bool finished = false; // false when it had to be killed at the bound
    int exitCode = -1;
};

ChildOutcome runChildProcess(const QString& program, const QStringList& arguments,
                             const QString& workingDirectory, int timeoutMs = 60000);

} // namespace toolkit
