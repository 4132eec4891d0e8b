// What the process actions send: the kill statement, the two isql scripts, the
// isql command line and its arguments, and which client runs them.

#include "actions/ProcessScripts.h"
#include "actions/IsqlClient.h"
#include "actions/IsqlCommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace actions;

// Only ASCII digits count, leading zeros included; blanks, signs, a fraction, an exponent, hex,
// appended SQL and a non-ASCII digit all fail.
TEST(ProcessScripts, OnlyADecimalIntegerIsAProcessId) {
    for (const char* id : {"0", "7", "23", "0012", "32767"})
        EXPECT_TRUE(isProcessId(id)) << id;
    for (const char* text : {"", " 7", "7 ", "-7", "+7", "7.0", "1e3", "12; shutdown",
                             "7 union select 1", "0x1F", "\xD9\xA3" /* Arabic-Indic 3 */})
        EXPECT_FALSE(isProcessId(QString::fromUtf8(text))) << text;
}

// The id goes in exactly as given, leading zeros kept; the kill statement follows an empty comment
// line.
TEST(ProcessScripts, KillStatementAndScriptsCarryTheIdAsGiven) {
    EXPECT_EQ(killStatement("23"), QStringList({"/**/", "kill 23"}));
    EXPECT_EQ(showPlanScript("23"), QStringList({"exec sp_showplan 23,null,null,null", "go"}));
    EXPECT_EQ(stackTraceScript("0023"),
              QStringList({"dbcc traceon (3604)", "go", "dbcc stacktrace(0023)", "go"}));
}

TEST(IsqlCommand, TheCommandLineReadsAsIsqlIsCalled) {
    // The four pieces are user, password, server and directory, in that order; the script and
    // output names are built from the directory.
    EXPECT_EQ(isqlCommandLine({"sa", "", "PRODSRV", "/tmp"}),
              "isql -Usa -P -SPRODSRV -i /tmp/temp.sql -o /tmp/temp.res -w 321");
    // Pieces are trimmed of blanks and control characters; nothing is quoted.
    EXPECT_EQ(isqlCommandLine({" sa\t", "secret ", "\r\nPRODSRV ", " /tmp/my dir "}),
              "isql -Usa -Psecret -SPRODSRV -i /tmp/my dir/temp.sql -o /tmp/my dir/temp.res "
              "-w 321");
}

// Unlike the command line, the argument list keeps blanks inside each piece, so "/tmp/my dir"
// stays one path; an empty password still gives a lone "-P".
TEST(IsqlCommand, EachPieceIsOneArgumentBlanksAndAll) {
    EXPECT_EQ(isqlArguments({"sa", "pa ss", "PROD SRV", "/tmp/my dir"}),
              QStringList({"-Usa", "-Ppa ss", "-SPROD SRV", "-i", "/tmp/my dir/temp.sql", "-o",
                           "/tmp/my dir/temp.res", "-w", "321"}));
    EXPECT_EQ(isqlArguments({"sa", "", "PRODSRV", "/tmp"})[1], "-P");
    EXPECT_EQ(scriptFileName("/tmp"), "/tmp/temp.sql");
    EXPECT_EQ(outputFileName("/tmp"), "/tmp/temp.res");
}

TEST(IsqlClient, TheSimulatedServerHasItsStandInOtherServersTheUsersClient) {
    QTemporaryDir sybase;
    ASSERT_TRUE(QDir(sybase.path()).mkpath("OCS-16_0/bin"));
    const QString installed = sybase.filePath("OCS-16_0/bin/isql");
    QFile(installed).open(QIODevice::WriteOnly);
    struct Case {
        QString server;
        ClientEnvironment environment;
        QString program;
    };
    // A server name starting with "sim:", after leading blanks and in lower case only, gets
    // farrowdale-isql from the program directory whatever the environment. Otherwise a set first
    // field wins; next an isql under the second field's directory in the folder the third names,
    // if it exists; else fisql.
    const Case cases[] = {
        {"sim:demo",
         {"/usr/local/bin/myisql", sybase.path(), "OCS-16_0", ""},
         "/opt/far/farrowdale-isql"},
        {" sim:/var/tmp/x.asesim", {}, "/opt/far/farrowdale-isql"},
        {"PRODSRV",
         {"/usr/local/bin/myisql", sybase.path(), "OCS-16_0", ""},
         "/usr/local/bin/myisql"},
        {"PRODSRV", {"", sybase.path(), "OCS-16_0", ""}, installed},
        {"PRODSRV", {"", sybase.path(), "OCS-15_0", ""}, "fisql"},
        {"PRODSRV", {"", sybase.path(), "", ""}, "fisql"},
        {"SIM:demo", {}, "fisql"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isqlProgram(c.server, "/opt/far", c.environment), c.program)
            << c.server.toStdString();
}

// fisql's getopt would read "-SPRODSRV" as the password after a bare "-P".
TEST(IsqlClient, FisqlGetsAnEmptyPasswordAsAnArgumentOfItsOwn) {
    // Under fisql an empty password gets an empty argument of its own right after "-P"; other
    // clients, and fisql with a password set, get the plain list.
    const IsqlLogin noPassword{"sa", "", "PRODSRV", "/tmp"};
    const QStringList plain = isqlArguments(noPassword);
    QStringList separate = plain;
    separate.insert(2, QString());
    EXPECT_EQ(clientArguments("fisql", noPassword), separate);
    EXPECT_EQ(clientArguments("/usr/bin/fisql", noPassword), separate);
    EXPECT_EQ(clientArguments("/opt/sybase/OCS-16_0/bin/isql", noPassword), plain);
    EXPECT_EQ(clientArguments("/opt/far/farrowdale-isql", noPassword), plain);
    const IsqlLogin withPassword{"sa", "secret", "PRODSRV", "/tmp"};
    EXPECT_EQ(clientArguments("fisql", withPassword), isqlArguments(withPassword));
}

TEST(IsqlClient, TheWaitIsSixtySecondsUnlessAPositiveNumberOfSecondsIsGiven) {
    // Only a whole positive number of seconds, blanks around it allowed, is taken; empty text,
    // zero, negatives, units, fractions and 99999999 fall back to 60000 ms.
    const std::pair<const char*, int> cases[] = {
        {"", 60000},   {"1", 1000},   {" 5 ", 5000},  {"0", 60000},
        {"-3", 60000}, {"2s", 60000}, {"1.5", 60000}, {"99999999", 60000},
    };
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(isqlWaitMs({"", "", "", text}), ms) << text;
}
