#pragma once

// A window on the SQL tab, connected to a simulated server kept in a scratch
// file. Its tables are filled through SQLite itself: inserting 32,767 rows of 300
// columns through the server's own SQL would take longer than the benchmarks.

#include "app/paBrindles.h"
#include "tests/support/ScriptedDialogs.h"

#include <QSet>
#include <QTemporaryDir>

// The most rows an execution can place into the results grid.
inline constexpr int kLargestResultRows = 32767;

class ExecBenchWindow {
public:
    ExecBenchWindow();

    // The select of every row of tempdb..t<rows>x<columns>, made on first use:
    // column c1 holds the row number, column cN of row R the text "rRcN".
    QString table(int rows, int columns);
    // One press of Execute; throws the message of the run's error box.
    void run(const QString& sql);
    toolkit::StringGrid& grid();
    QString scratchFile(const QString& name) const { return dir_.filePath(name); }

private:
    void execSQL(const QString& sql);

    QTemporaryDir dir_;
    toolkit::ScriptedDialogs dialogs_;
    toolkit::SystemClock clock_;
    QSet<QString> tables_;

public:
    TfmBrindle window{dialogs_, clock_};
};

// The window most benchmarks share, made at first use and closed after the last one.
ExecBenchWindow& sharedBenchWindow();
