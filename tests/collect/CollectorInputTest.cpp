// What the collector reads before its first sample: the SQL file and the password.

#include "collect/PasswordSource.h"
#include "collect/SqlFile.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Tests collect::sampleStatementLines and collect::readPassword against files in a QTemporaryDir
// made fresh for each test. write puts bytes in a file, then sets its permission bits, and returns
// the file's path. refusal runs a read that should throw std::runtime_error and returns its
// message, recording a test failure when nothing is thrown. The tests cover trimming and cutting
// of statement lines, encoding by byte-order mark, the reasons an SQL file is refused, permission
// checks on password files, and a password variable that is read once.
class CollectorInput : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes,
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Permissions are set after writing, so even a read-only mode cannot stop the bytes going
        // in.
        file.setPermissions(permissions);
        return file.fileName();
    }

    // The message of the refusal, or a test failure when nothing is refused.
    template <typename Read> static std::string refusal(Read read) {
        try {
            read();
        } catch (const std::runtime_error& refused) {
            return refused.what();
        }
        ADD_FAILURE() << "nothing was refused";
        return {};
    }
};

TEST_F(CollectorInput, TheSqlFileIsReadAsTheSqlWindowRunsIt) {
    // "select " plus 5000 characters is 5007 long, and is cut to its first 4096.
    const QString longLine = "select " + QString(5000, u'x');
    const QString file =
        write("q.sql", ("-- the sessions\r\n  select spid\r\n   from master..sysprocesses  \r\n"
                        "\r\n -- not a comment here\r\n" +
                        longLine + "\r\n")
                           .toUtf8());
    // The comment before the first statement is dropped. Each line loses its outer spaces. The
    // inner blank line and the later "--" line are both kept.
    EXPECT_EQ(collect::sampleStatementLines(file),
              (QStringList{"select spid", "from master..sysprocesses", "", "-- not a comment here",
                           longLine.left(4096)}));
    // A byte-order mark chooses the encoding, as it does for the editor.
    const QString utf16 =
        write("u.sql", QByteArray("\xFF\xFE", 2) +
                           QByteArray(reinterpret_cast<const char*>(u"select 'é'"), 20));
    EXPECT_EQ(collect::sampleStatementLines(utf16), QStringList{"select 'é'"});
}

TEST_F(CollectorInput, AnUnusableSqlFileIsRefusedNamingIt) {
    const QString empty = write("empty.sql", "");
    const QString comments = write("comments.sql", "-- select 1\r\n\r\n--select 2\r\n");
    const QString binary = write("binary.sql", QByteArray("\x7F"
                                                          "ELF\x02\x01\x01\x00\x00",
                                                          9));
    QFile big(dir.filePath("big.sql"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize makes a 50 MiB file, 52428800 bytes, without writing it. That is over the
    // 8388608-byte (8 MiB) limit named in the message.
    ASSERT_TRUE(big.resize(50 * 1024 * 1024));
    big.close();
    const struct {
        QString file;
        std::string message;
    } cases[] = {
        {dir.filePath("missing.sql"), "does not exist"},
        {dir.path(), "is not a file"},
        {empty, "holds no statement"},
        {comments, "holds no statement"},
        {binary, "is not a text file"},
        {big.fileName(),
         "holds 52428800 bytes; a collector's SQL file may hold at most 8388608 bytes"},
    };
    // Every refusal has the form "the SQL file", the path, then the reason.
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&c] { collect::sampleStatementLines(c.file); }),
                  "the SQL file " + c.file.toStdString() + " " + c.message);
}

TEST_F(CollectorInput, APasswordFileOthersCanReadIsRefused) {
    // Owner read and write plus other read is mode 0604, which is refused.
    const QString shared =
        write("shared", "secret\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(refusal([&] { collect::readPassword(shared); }),
              "the password file " + shared.toStdString() +
                  " can be read or changed by other users (mode 0604); allow only its owner, "
                  "for example: chmod 600 " +
                  shared.toStdString());
    const QString group =
        write("group", "secret\n", QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
    // Group write alone, mode 0620, is refused as well.
    EXPECT_NE(refusal([&] { collect::readPassword(group); }).find("(mode 0620)"),
              std::string::npos);
    // A missing file is reported with the path and the system's error text.
    EXPECT_EQ(refusal([&] { collect::readPassword(dir.filePath("none")); }),
              "cannot read the password file " + dir.filePath("none").toStdString() +
                  ": No such file or directory");
}

TEST_F(CollectorInput, ThePasswordComesFromItsFileOrTheEnvironmentOnly) {
    const QString own = write("own", "s3cret; x=}\r\nsecond line\n");
    ::setenv(collect::kPasswordVariable, "from the environment", 1);
    // Only the first line is taken, with its line ending removed. Semicolons and braces are kept
    // as they are.
    EXPECT_EQ(collect::readPassword(own), "s3cret; x=}");
    // An empty path makes the password come from the environment variable.
    EXPECT_EQ(collect::readPassword(QString()), "from the environment");
    // Read once, then gone from the environment, so no child process inherits it.
    EXPECT_EQ(std::getenv(collect::kPasswordVariable), nullptr);
    // A second read finds the variable gone and gives an empty password.
    EXPECT_EQ(collect::readPassword(QString()), "");
}

} // namespace
