#pragma once

// The demo over the road a real server is reached by: the simulated server
// "sim:demo" served in this process by its TDS listener on a free loopback
// port, a private freetds.conf in the temporary directory naming it, and
// FreeTDS (the ODBC driver, fisql) pointed at that file.

#include <QByteArray>
#include <QString>
#include <memory>

namespace tds {
class TdsListener;
}

namespace app {

inline constexpr const char* kDemoServerName = "farrowdale_demo";

class DemoServer {
public:
    // Throws std::runtime_error when the listener or the file cannot be made.
    explicit DemoServer(const QString& temporaryDirectory);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    int port() const;
    QString configurationFile() const { return configurationFile_; }

private:
    std::unique_ptr<tds::TdsListener> listener_;
    QString configurationFile_;
};

// The freetds.conf entry for the demo server on `port`.
QByteArray demoServerEntry(int port);

} // namespace app
