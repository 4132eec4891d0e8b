#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace toolkit {
class StringList;
}

// One run of the isql client over a script: the script file goes in, the
// output file comes back, both in the temporary directory under fixed names.
namespace actions {

struct IsqlScriptRun {
    QString program;
    QStringList arguments;
    QString workingDirectory;
    QString dir; // where the script and the output file live (isqlArguments names them)
    int waitMs = 60000;
};

enum class IsqlRunResult {
    Loaded, // the output file was read into the scratch list
    NotRun, // the client did not start, ran past the wait, or wrote no output
    Failed, // the files could not be written, removed or read: see error
};

struct IsqlRunOutcome {
    IsqlRunResult result = IsqlRunResult::NotRun;
    QString error;
};

// Removes both files of an earlier run, writes the script through the scratch
// list, runs the client and waits for it within run.waitMs, then loads the
// output into the scratch list. pump lets the window handle waiting events
// between the steps (not during the wait).
IsqlRunOutcome runIsqlScript(const IsqlScriptRun& run, const QStringList& script,
                             toolkit::StringList& scratch, const std::function<void()>& pump);

} // namespace actions
