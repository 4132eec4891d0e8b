#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// The command line:
//   farrowdale [--server NAME] [--connect] [--demo] [--demo-server] [--help] [--version]
struct ProgramOptions {
    std::optional<QString> server;
    // Press "Connect to Server" once the window is shown.
    bool connect = false;
    // Set with server "sim:demo" and connect, whatever the other options say.
    bool demo = false;
    // Serve "sim:demo" on a loopback TDS port and connect to it through FreeTDS.
    bool demoServer = false;
    bool help = false;
    bool version = false;
    QString error; // set when the line cannot be understood
};

ProgramOptions parseProgramOptions(const QStringList& arguments);
QString programUsage();

} // namespace app
