#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The collector's command line:
//   farrowdale --collect FILE.sql --server NAME [--user U] [--odbc | --oledb]
//              [--interval SECONDS] [--count N] [--out RESULTS] [--delimiter D]
//              [--password-file FILE]
namespace collect {

inline constexpr int kDefaultIntervalSeconds = 15;

struct CollectorOptions {
    QString sqlFile;
    QString server;
    QString user = QStringLiteral("sa");
    bool odbc = true;
    int intervalSeconds = kDefaultIntervalSeconds;
    std::optional<int> count; // samples to take; none: until stopped
    QString out;              // results file; empty: standard output
    QString delimiter = QStringLiteral("^");
    QString passwordFile;
    bool help = false;
    QString error; // set when the line cannot be understood
};

// Whether the line asks for the collector rather than the window.
bool isCollectorCommand(const QStringList& arguments);

CollectorOptions parseCollectorOptions(const QStringList& arguments);
QString collectorUsage();

} // namespace collect
