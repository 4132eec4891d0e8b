// The collector's command line: what it reads, and the lines it refuses.

#include "collect/CollectorOptions.h"
#include "collect/Collector.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Tests collect::parseCollectorOptions, collect::isCollectorCommand and
// collect::delayBeforeNextSample. parse puts the program name in front and splits on spaces, so
// the parser sees an argument list like argv whose first item is the program; no value can hold a
// space. The option tests check every field, the defaults, and the exact text of each refusal. The
// last test tabulates the wait by interval, sample time and number of failures in a row.
collect::CollectorOptions parse(const QString& line) {
    return collect::parseCollectorOptions(
        (QStringLiteral("farrowdale ") + line).split(u' ', Qt::SkipEmptyParts));
}

TEST(CollectorOptions, AFullLineAndTheDefaults) {
    const collect::CollectorOptions full =
        parse("--collect q.sql --server sim:demo --user probe --oledb --interval 60 --count 3 "
              "--out r.txt --delimiter ; --password-file pw");
    EXPECT_EQ(full.error, "");
    EXPECT_EQ(full.sqlFile, "q.sql");
    EXPECT_EQ(full.server, "sim:demo");
    EXPECT_EQ(full.user, "probe");
    // --oledb is what clears the odbc flag; without it the flag stays set.
    EXPECT_FALSE(full.odbc);
    EXPECT_EQ(full.intervalSeconds, 60);
    EXPECT_EQ(full.count, 3);
    EXPECT_EQ(full.out, "r.txt");
    EXPECT_EQ(full.delimiter, ";");
    EXPECT_EQ(full.passwordFile, "pw");

    // The window's own defaults: user sa, ODBC, 15 seconds, "^".
    const collect::CollectorOptions least = parse("--server DSN --collect q.sql");
    EXPECT_EQ(least.error, "");
    EXPECT_EQ(least.user, "sa");
    EXPECT_TRUE(least.odbc);
    EXPECT_EQ(least.intervalSeconds, 15);
    EXPECT_EQ(least.count, std::nullopt);
    EXPECT_EQ(least.out, "");
    EXPECT_EQ(least.delimiter, "^");
    EXPECT_TRUE(collect::isCollectorCommand({"farrowdale", "--server", "x", "--collect", "q"}));
    // --help right after --collect sets help instead of being taken as --collect's value.
    EXPECT_TRUE(parse("--collect --help").help);
    EXPECT_EQ(parse("--collect --help").error, "");
    // A line without --collect is not a collector command.
    EXPECT_FALSE(collect::isCollectorCommand({"farrowdale", "--demo"}));
}

TEST(CollectorOptions, WrongLinesAreRefusedWithTheReason) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"--collect q.sql --server S --interval 0",
         "--interval needs a whole number from 1 to 2147483, not \"0\""},
        {"--collect q.sql --server S --interval -5",
         "--interval needs a whole number from 1 to 2147483, not \"-5\""},
        {"--collect q.sql --server S --interval soon",
         "--interval needs a whole number from 1 to 2147483, not \"soon\""},
        {"--collect q.sql --server S --interval 1.5",
         "--interval needs a whole number from 1 to 2147483, not \"1.5\""},
        {"--collect q.sql --server S --interval 99999999",
         "--interval needs a whole number from 1 to 2147483, not \"99999999\""},
        {"--collect q.sql --server S --count 0",
         "--count needs a whole number from 1 to 2147483647, not \"0\""},
        {"--collect q.sql --server S --interval", "--interval needs a value"},
        {"--collect q.sql --server", "--server needs a value"},
        {"--collect q.sql", "--server is required with --collect"},
        {"--server S --collect", "--collect needs a value"},
        {"--collect q.sql --server S --verbose", "unknown option: --verbose"},
        {"--collect q.sql --server S --password secret",
         "a password is never given on the command line (it would show in the process list); "
         "set FARROWDALE_PASSWORD or use --password-file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.line).error, c.error) << c.line;
}

// With no failures the wait is the interval minus the sample time, never below zero: 15 s − 200 ms
// = 14800 ms. After n failures it is the interval × 2^(n−1): 15, 30, then 60 s. That is capped at
// 300 s, or at the interval when the interval is longer. For example, 6 failures would give 480 s
// and get 300 s. 40 failures still give 300 s, and 600 s with 5 failures gives 600 s.
TEST(CollectorOptions, TheWaitBeforeTheNextSample) {
    const struct {
        std::chrono::seconds interval;
        std::chrono::milliseconds sampleTime;
        int failures;
        std::chrono::milliseconds delay;
    } cases[] = {
        {15s, 200ms, 0, 14800ms}, // samples start an interval apart
        {15s, 20s, 0, 0ms},       // a sample longer than the interval: the next at once
        {15s, 200ms, 1, 15s},     // after a failure, a whole interval
        {15s, 200ms, 2, 30s},     // then doubling
        {15s, 200ms, 3, 60s},     {15s, 200ms, 6, 300s},  // up to five minutes
        {15s, 200ms, 40, 300s},   {600s, 200ms, 5, 600s}, // never longer than a long interval
    };
    for (const auto& c : cases)
        EXPECT_EQ(collect::delayBeforeNextSample(c.interval, c.sampleTime, c.failures), c.delay)
            << c.interval.count() << " s, " << c.failures << " failures";
}

} // namespace
