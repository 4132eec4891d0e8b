#pragma once

#include <QString>
#include <QStringList>

// Which isql client the plan and stack actions start, and how long they wait for it.
namespace actions {

// The environment variables that choose the client, as read at the time of the action.
struct ClientEnvironment {
    QString farrowdaleIsql; // FARROWDALE_ISQL: a client of the user's choice
    QString sybase;         // SYBASE and SYBASE_OCS: an installed Sybase client
    QString sybaseOcs;
    QString waitSeconds; // FARROWDALE_ISQL_WAIT: the longest wait for the client
};

ClientEnvironment clientEnvironment();

// The simulated server's own stand-in beside the program for a "sim:" server;
// otherwise FARROWDALE_ISQL when set, else $SYBASE/$SYBASE_OCS/bin/isql when it
// exists, else FreeTDS's fisql from the search path.
QString isqlProgram(const QString& server, const QString& programDir,
                    const ClientEnvironment& environment);

struct IsqlLogin;

// isqlArguments as `program` needs them. FreeTDS's fisql reads its options with
// getopt, which takes the argument after a bare "-P" as the password and so
// loses the server option: it gets an empty password as an empty argument.
QStringList clientArguments(const QString& program, const IsqlLogin& login);

// FARROWDALE_ISQL_WAIT as whole seconds when it is a positive number, else 60 s,
// in milliseconds. A client that runs longer is killed.
int isqlWaitMs(const ClientEnvironment& environment);

} // namespace actions
