/*
 * Turns the argument list into ProgramOptions in one pass, skipping the program name at index 0.
 * The first unknown option, or a --server with no value, sets error and stops the scan; options
 * read before it are kept. The demo options then replace the server and force connect, even after
 * an error.
 */
#include "app/ProgramOptions.h"

#include "app/DemoServer.h"

namespace app {

ProgramOptions parseProgramOptions(const QStringList& arguments) {
    ProgramOptions options;
    // A repeated option simply overwrites the earlier one, so the last --server wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
            options.help = true;
        } else if (arg == QStringLiteral("--version")) {
            options.version = true;
        } else if (arg == QStringLiteral("--connect")) {
            options.connect = true;
        } else if (arg == QStringLiteral("--demo")) {
            options.demo = true;
        } else if (arg == QStringLiteral("--demo-server")) {
            options.demoServer = true;
        } else if (arg == QStringLiteral("--server")) {
            // The pre-increment takes the next argument as the name; when --server comes last,
            // nothing follows it, and the error is recorded.
            if (++i == arguments.size()) {
                options.error = QStringLiteral("--server needs a server name");
                break;
            }
            options.server = arguments[i];
        } else if (arg.startsWith(QStringLiteral("--server="))) {
            // mid(9) drops the nine characters of "--server=", so "--server=PROD" gives "PROD" and
            // "--server=" gives an empty name.
            options.server = arg.mid(9);
        } else {
            options.error = QStringLiteral("unknown option: ") + arg;
            break;
        }
    }
    if (options.demo || options.demoServer) {
        // --demo wins when both demo options are given; either one discards any --server.
        options.server = options.demo ? QStringLiteral("sim:demo") : QString(kDemoServerName);
        options.connect = true;
    }
    return options;
}

QString programUsage() {
    return QStringLiteral(
        "Usage: farrowdale [--server NAME] [--connect] [--demo] [--demo-server]\n"
        "       farrowdale --collect FILE.sql --server NAME [collector options]\n"
        "  --server NAME  put NAME in the server box (an ODBC data source, an ASE server\n"
        "                 name, or sim:NAME for the simulated server)\n"
        "  --connect      connect to that server once the window is shown\n"
        "  --demo         the same as --server sim:demo --connect\n"
        "  --demo-server  serve sim:demo on a loopback TDS port in this process and\n"
        "                 connect to it through FreeTDS, as to a real server\n"
        "  --collect      sample a server into a results file without a window;\n"
        "                 farrowdale --collect --help lists the collector's options\n"
        "  --version      print the program's name and version\n"
        "  --help         print this text\n");
}

} // namespace app
