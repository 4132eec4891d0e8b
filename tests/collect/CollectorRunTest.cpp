// Samples of the demo server into a results file: the same bytes as the
// window's "Auto Save", and a file that stays whole when a sample or a write
// fails in between.

#include "tests/collect/CollectorFixture.h"

#include "app/ServerConnectionText.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>
#include <sys/resource.h>

namespace {

TEST_F(CollectorTest, ThreeSamplesAreTheBytesAutoSaveWritesForThreeExecutions) {
    // The window: "Sum Results" and "One Title" ticked, "Auto Save" after each run.
    TfmBrindle& w = connected();
    w.ADOConn.SetConnectionString(app::connectionString(true, "sa", kServer, ""));
    w.cbAppend->setChecked(true);
    ASSERT_TRUE(w.cbKeepTitle->isChecked());
    const QString saved = path("window.txt");
    dialogs.fileAnswers = {saved};
    w.cbAutoSaveResult->setChecked(true);
    for (int sample = 0; sample < 3; ++sample) {
        execute(kSql);
        w.btSaveSQLRes->click();
    }

    const QString collected = path("collected.txt");
    const QStringList reports = collect(collected, 3);

    EXPECT_EQ(fileBytes(collected), fileBytes(saved));
    EXPECT_EQ(fileBytes(collected), samplesFile(3));
    ASSERT_EQ(reports.size(), 3);
    const QRegularExpression line("^2013-01-05 09:03:07 sample [1-3]: 3 rows in \\d+ ms$");
    for (const QString& report : reports)
        EXPECT_TRUE(line.match(report).hasMatch()) << report.toStdString();
}

// The window's next free row is the first with an empty first cell, so there a
// run after an empty one, or after a row whose first column was NULL, lands on
// rows its results file has already passed. The collector loses none of them.
TEST_F(CollectorTest, EveryRowReachesTheFileAfterAnEmptySampleOrAnEmptyFirstCell) {
    onServer("create table tempdb..gaps (Name varchar(10) null, N int)");
    writeSqlFile("select Name, N from tempdb..gaps order by N");
    const QString results = path("gaps.txt");
    collect(results, 3,
            {[this] {
                 onServer("insert into tempdb..gaps values (null, 1)\n"
                          "insert into tempdb..gaps values (\"b\", 2)");
             },
             [this] { onServer("insert into tempdb..gaps values (\"c\", 3)"); }});
    EXPECT_EQ(fileBytes(results), "Name^N\r\n^1\r\nb^2\r\n^1\r\nb^2\r\nc^3\r\n");
}

TEST_F(CollectorTest, ASampleThatFailsBetweenTwoGoodOnesIsReportedAndTheCollectorGoesOn) {
    const struct {
        const char* cause;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        const char* failure;
    } cases[] = {
        {"a server error", [this] { onServer("drop table tempdb..stock_watch"); },
         [this] { createStockTable(); }, "stock_watch"},
        {"a lost connection",
         [this] {
             // The collector's session: the one client of the program that is not this one.
             onServer("kill " + valueOnServer("select min(spid) from master..sysprocesses "
                                              "where program_name = \"farrowdale\" and "
                                              "spid <> @@spid"));
         },
         [] {}, "killed"},
    };
    for (const auto& c : cases) {
        const QString results = path(QString("%1.txt").arg(c.cause));
        const QStringList reports = collect(results, 3, {c.breakIt, c.mendIt});

        EXPECT_EQ(fileBytes(results), samplesFile(2)) << c.cause;
        ASSERT_EQ(reports.size(), 3) << c.cause << "\n" << reports.join("\n").toStdString();
        EXPECT_TRUE(reports[1].contains("sample 2 failed after")) << reports[1].toStdString();
        EXPECT_TRUE(reports[1].contains(c.failure)) << reports[1].toStdString();
        EXPECT_TRUE(reports[1].endsWith("; next try in 1 s")) << reports[1].toStdString();
        EXPECT_TRUE(reports[2].contains("sample 3: 3 rows")) << reports[2].toStdString();
    }
}

TEST_F(CollectorTest, RowsAWriteCouldNotTakeWaitAndTheFileNeverHoldsHalfARow) {
    // A results file already far larger than the server's own file, so that a
    // limit on the size of the files this process writes stops only the results.
    const QString results = path("results.txt");
    QFile earlier(results);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    ASSERT_TRUE(earlier.resize(64 * 1024 * 1024 - 2));
    earlier.seek(earlier.size());
    earlier.write("\r\n");
    earlier.close();
    const qint64 before = QFileInfo(results).size();
    const auto added = [&] {
        QFile file(results);
        file.open(QIODevice::ReadOnly);
        file.seek(before);
        return file.readAll();
    };
    rlimit normal{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &normal), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const QStringList reports = collect(results, 3,
                                        {[&] {
                                             // The file may grow by part of a row only: the next
                                             // write fails half way.
                                             rlimit tight = normal;
                                             tight.rlim_cur =
                                                 rlim_t(QFileInfo(results).size() + 10);
                                             setrlimit(RLIMIT_FSIZE, &tight);
                                         },
                                         [&] {
                                             setrlimit(RLIMIT_FSIZE, &normal);
                                             EXPECT_EQ(added(), samplesFile(1));
                                         }});
    setrlimit(RLIMIT_FSIZE, &normal);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(added(), samplesFile(3));
    ASSERT_EQ(reports.size(), 3);
    EXPECT_TRUE(reports[1].contains("sample 2: 3 rows in ")) << reports[1].toStdString();
    EXPECT_TRUE(reports[1].contains("; 3 rows wait to be written to " + results + ": "))
        << reports[1].toStdString();
    EXPECT_TRUE(reports[2].contains("sample 3: 3 rows in ")) << reports[2].toStdString();
    EXPECT_FALSE(reports[2].contains("wait")) << reports[2].toStdString();
}

} // namespace
