#pragma once

// The demo server with a small stock table, a SQL file that reads it, and a
// collector run in process whose waits between samples are test steps.

#include "collect/Collector.h"
#include "tests/support/ExecWindowFixture.h"

#include <functional>
#include <vector>

class CollectorTest : public ExecWindowTest {
protected:
    // "sim:demo", a file in the test's own temporary directory.
    static const QString kServer;
    // Three rows: a cell holding the delimiter, a NULL, text outside ASCII, a date.
    static const QString kSql;
    static const QStringList kTitleAndRows;

    void SetUp() override;

    // What the results hold after `samples` samples: the title, then the rows of each.
    static QByteArray samplesFile(int samples);

    void createStockTable();
    // Runs a batch on the demo server through a connection of the test's own.
    void onServer(const QString& sql);
    // The first value of a select on the demo server.
    QString valueOnServer(const QString& select);
    QString sqlFile() const { return path("stock.sql"); }
    void writeSqlFile(const QString& sql);

    // Runs `count` samples into `results` without waiting between them;
    // betweenSamples[i] runs after sample i + 1. Returns the report lines.
    QStringList collect(const QString& results, int count,
                        std::vector<std::function<void()>> betweenSamples = {});
    int samplesTaken = 0;
};
