// Where the files named after the program go: beside it while its folder is
// writable, else in the user's data directory.

#include "platform/toolkit/Environment.h"
#include "app/ExitMarker.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedVariable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A writable folder leaves the program path unchanged. Otherwise the file name moves into the
// given data directory. The marker is the stem plus ".out", and the stem drops any extension, so
// Tool.exe gives Tool.out.
TEST(SideFiles, StayBesideAWritableProgramAndMoveToTheDataDirectoryOtherwise) {
    const struct {
        QString programFile;
        bool writable;
        QString sideFiles;
        QString marker;
    } cases[] = {
        {"/home/dba/build/app/farrowdale", true, "/home/dba/build/app/farrowdale",
         "/home/dba/build/app/farrowdale.out"},
        {"/usr/bin/farrowdale", false, "/home/dba/.local/share/farrowdale/farrowdale",
         "/home/dba/.local/share/farrowdale/farrowdale.out"},
        {"/opt/tools/Tool.exe", false, "/home/dba/.local/share/farrowdale/Tool.exe",
         "/home/dba/.local/share/farrowdale/Tool.out"},
    };
    for (const auto& c : cases) {
        // This form takes writability and the data directory as arguments, so no file system is
        // consulted.
        const QString sideFiles = toolkit::sideFilesProgramFile(
            c.programFile, c.writable, "/home/dba/.local/share/farrowdale");
        EXPECT_EQ(sideFiles, c.sideFiles);
        EXPECT_EQ(toolkit::programFileStem(sideFiles) + ".out", c.marker);
    }
}

TEST(SideFiles, AProgramInAWritableFolderKeepsTheNamesItAlwaysHad) {
    const QTemporaryDir dir;
    const QString program = dir.filePath("farrowdale");
    // The one-argument form looks at the real folder, and a fresh temporary directory is writable,
    // so the path comes back unchanged.
    EXPECT_EQ(toolkit::sideFilesProgramFile(program), program);
    EXPECT_EQ(app::exitMarkerFile(program), dir.filePath("farrowdale.out"));
    EXPECT_EQ(toolkit::writableFileIn(dir.path(), "ServerList.ini"),
              dir.filePath("ServerList.ini"));
}

TEST(SideFiles, TheDataDirectoryFollowsXdgAndIsPrivate) {
    const QTemporaryDir dir;
    // XDG_DATA_HOME stays set only for this scope. The directory is created under it with the
    // program's own name.
    const ScopedVariable dataHome("XDG_DATA_HOME", dir.filePath("data").toStdString());
    const QString data = toolkit::userDataDirectory();
    EXPECT_EQ(data, dir.filePath("data/farrowdale"));
    EXPECT_TRUE(QFileInfo(data).isDir());
    // All group and other read and write bits must be clear.
    EXPECT_EQ(QFileInfo(data).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

} // namespace
