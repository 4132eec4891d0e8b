#pragma once

#include <QString>
#include <QStringList>

// The command line of the isql client for the plan and stack scripts.
namespace actions {

// As typed in the window; each piece is trimmed of blanks and control characters.
struct IsqlLogin {
    QString user;
    QString password;
    QString server;
    QString dir; // the temporary directory, where the script and its output live
};

QString scriptFileName(const QString& dir);
QString outputFileName(const QString& dir);

// What the client receives: each piece one argument, blanks and all.
QStringList isqlArguments(const IsqlLogin& login);

// The same as one line, the way isql is documented to be called:
// isql -Usa -P -SPRODSRV -i /tmp/temp.sql -o /tmp/temp.res -w 321
// Nothing in it is quoted, so it cannot be split back into the pieces; the
// client is started from isqlArguments instead.
QString isqlCommandLine(const IsqlLogin& login);

} // namespace actions
