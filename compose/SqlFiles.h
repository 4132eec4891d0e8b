#pragma once

#include <QString>

// Where the SQL window's text is kept outside the program.
namespace compose {

// The program file without a four-character extension such as ".exe", then "_Tmpl.sql".
QString templateFileName(const QString& programFile);

// The program file with its extension, if it has one, replaced by ".sql".
QString fixedSqlFileName(const QString& programFile);

// The two names above for the running program: beside it while its folder is writable, else in
// the user's data directory, so that a program installed where its user cannot write keeps both.
QString userTemplateFile(const QString& programFile);
QString userFixedSqlFile(const QString& programFile);

// The SQL window saved every minute and loaded back at start-up.
QString autoSaveFileName(const QString& tmpDir);

} // namespace compose
