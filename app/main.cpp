#include "app/DemoServer.h"
#include "app/ProgramOptions.h"
#include "app/paBrindles.h"
#include "collect/CollectorMain.h"
#include "collect/CollectorOptions.h"
#include "simulator/SimServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

QStringList commandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help, version and a line that cannot be understood are answered on the
// console; the result is the exit status, or nothing when the window should open.
std::optional<int> answerOnConsole(const app::ProgramOptions& options) {
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "farrowdale: %s\n%s", qPrintable(options.error),
                     qPrintable(app::programUsage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(app::programUsage()), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("Farrowdale v.2.1");
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    // The collector runs without a window, so it needs no display either.
    if (collect::isCollectorCommand(commandLine(argc, argv))) {
        QCoreApplication app(argc, argv);
        return collect::collectorMain(QCoreApplication::arguments(),
                                      QCoreApplication::applicationFilePath());
    }
    // Help and version need no display. Toolkit options such as "-platform" are
    // only understood once the application object has taken them off the line.
    if (const app::ProgramOptions early = app::parseProgramOptions(commandLine(argc, argv));
        early.error.isEmpty())
        if (const std::optional<int> status = answerOnConsole(early))
            return *status;
    QApplication app(argc, argv);
    const app::ProgramOptions options = app::parseProgramOptions(QCoreApplication::arguments());
    if (const std::optional<int> status = answerOnConsole(options))
        return *status;
    std::unique_ptr<app::DemoServer> demoServer;
    if (options.demoServer) {
        try {
            const sim::PrivateDirectory directory = sim::temporaryDirectory();
            if (!directory.warning.empty())
                std::fprintf(stderr, "farrowdale: %s\n", directory.warning.c_str());
            demoServer =
                std::make_unique<app::DemoServer>(QFile::decodeName(directory.path.c_str()));
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "farrowdale: %s\n", failure.what());
            return 1;
        }
    }
    toolkit::QtDialogs dialogs;
    toolkit::SystemClock clock;
    TfmBrindle fmBrindle(dialogs, clock);
    dialogs.SetOwner(&fmBrindle);
    if (options.server)
        fmBrindle.cbDb->setEditText(*options.server);
    if (demoServer)
        fmBrindle.cbOLEDB->setChecked(true); // by server name, without a data source
    fmBrindle.show();
    if (options.connect)
        QTimer::singleShot(0, fmBrindle.btOk, &QPushButton::click);
    return app.exec();
}
