/*
 * Starts a TDS listener for the simulated source "sim:demo", then writes a freetds.conf entry
 * naming its port and points FREETDSCONF at that file. The listener must exist first, since the
 * entry needs its port.
 */
#include "app/DemoServer.h"

#include "simulator/tds/TdsListener.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace app {

QByteArray demoServerEntry(int port) {
    return QByteArray("[") + kDemoServerName +
           "]\n\thost = 127.0.0.1\n\tport = " + QByteArray::number(port) +
           "\n\ttds version = 5.0\n\tclient charset = UTF-8\n";
}

DemoServer::DemoServer(const QString& temporaryDirectory)
    : configurationFile_(temporaryDirectory + "/freetds.conf") {
    tds::ListenerSettings settings;
    settings.dataSource = "sim:demo";
    listener_ = std::make_unique<tds::TdsListener>(settings);
    QSaveFile file(configurationFile_);
    const QByteArray entry = demoServerEntry(listener_->port());
    // QSaveFile replaces the target only on commit, so a short write never leaves a half-written
    // file; each failure throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size() || !file.commit())
        throw std::runtime_error("cannot write " + configurationFile_.toStdString());
    QFile::setPermissions(configurationFile_, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("FREETDSCONF", QFile::encodeName(configurationFile_));
}

DemoServer::~DemoServer() = default;

int DemoServer::port() const {
    return listener_->port();
}

} // namespace app
