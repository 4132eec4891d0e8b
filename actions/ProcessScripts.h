#pragma once

#include <QString>
#include <QStringList>

// What is sent to the server about one of its processes.
namespace actions {

// Only a decimal integer is a process id: any other text taken from a grid cell
// must never become part of a statement or a script.
bool isProcessId(const QString& text);

QStringList killStatement(const QString& spid);
QStringList showPlanScript(const QString& spid);
// Trace flag 3604 sends the dbcc output to the client instead of the error log.
QStringList stackTraceScript(const QString& spid);

} // namespace actions
