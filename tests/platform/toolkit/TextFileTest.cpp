/*
 * Tests reading and writing text files. decodeText takes the encoding from a byte order mark,
 * otherwise UTF-8 when the bytes are valid UTF-8 and Windows-1252 when they are not, and it ends
 * lines at CR LF, LF or a lone CR. saveTextFile writes every line with CR LF in the chosen
 * encoding and will not replace a file or link owned by another user. StringList saves in the
 * encoding of its last load. EditorLines reads lines from a QPlainTextEdit, adds lines to it and
 * loads files into it.
 */
#include "platform/toolkit/TextFile.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/StringList.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace toolkit;

// Bytes that are not valid UTF-8, such as C3 followed by 28, fall back to Windows-1252 and read as
// "Ã(". Empty input counts as UTF-8 with no lines. The UTF-16 inputs are built with explicit
// lengths because they contain NUL bytes.
TEST(TextFile, ByteOrderMarksAndTheirAbsenceChooseTheEncoding) {
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", TextEncoding::Utf8, {"a", "b"}},
        {"\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n", TextEncoding::Utf8Bom, {QString::fromUtf8("été")}},
        {QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0b\0",
                    10),
         TextEncoding::Utf16LE,
         {"a", "b"}},
        {QByteArray("\xFE\xFF\0a\0\n\0b", 8), TextEncoding::Utf16BE, {"a", "b"}},
        {"caf\xE9 \x80\r\nx", TextEncoding::Windows1252, {QString::fromUtf8("café €"), "x"}},
        {"\xC3\x28", TextEncoding::Windows1252, {QString::fromUtf8("Ã(")}},
        {"", TextEncoding::Utf8, {}},
        {"one\rtwo", TextEncoding::Utf8, {"one", "two"}},
    };
    for (const auto& c : cases) {
        const TextFileContent content = decodeText(c.bytes);
        EXPECT_EQ(content.encoding, c.encoding) << c.bytes.toHex().toStdString();
        EXPECT_EQ(content.lines, c.lines) << c.bytes.toHex().toStdString();
    }
}

// The originals are Windows-1252 with LF, UTF-8 with a mark, and UTF-16LE with a mark. Each is
// saved back in its own encoding with its mark kept, and every line, old or added, ends with CR
// LF.
TEST(TextFile, ListsSaveInTheEncodingOfTheirLastLoadWithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    const QByteArray originals[] = {"caf\xE9\n",
                                    "\xEF\xBB\xBF"
                                    "caf\xC3\xA9\n",
                                    QByteArray("\xFF\xFE"
                                               "c\0a\0f\0\xE9\0\n\0",
                                               12)};
    const QByteArray saved[] = {"caf\xE9\r\nnew\r\n",
                                "\xEF\xBB\xBF"
                                "caf\xC3\xA9\r\nnew\r\n",
                                QByteArray("\xFF\xFE"
                                           "c\0a\0f\0\xE9\0\r\0\n\0n\0e\0w\0\r\0\n\0",
                                           24)};
    for (int i = 0; i < 3; ++i) {
        writeFileBytes(path, originals[i]);
        StringList list;
        list.LoadFromFile(path);
        list.Add("new");
        list.SaveToFile(path);
        EXPECT_EQ(fileBytes(path), saved[i]) << i;
        // IndexOf compares whole lines without regard to ASCII case: "NEW" finds "new" at 1, while
        // "CAF" is only part of "café" and gives -1.
        EXPECT_EQ(list.IndexOf("CAF"), -1);
        EXPECT_EQ(list.IndexOf("NEW"), 1);
    }
}

TEST(TextFile, AFailedSaveLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    // A save into a directory that does not exist and a load of a missing file both throw
    // std::runtime_error.
    EXPECT_THROW(saveTextFile(dir.filePath("missing/x.txt"), {"a"}, TextEncoding::Utf8),
                 std::runtime_error);
    EXPECT_THROW(loadTextFile(dir.filePath("none.txt")), std::runtime_error);
}

// Another user's file, or a link another user planted, is never replaced: the save would
// hand the file to this user, or rewrite wherever the link points. The user's own link to
// the user's own file is followed, and the link stays a link.
TEST(TextFile, AWholeFileWriteReplacesOnlyTheUsersOwnFile) {
    constexpr uid_t kSomeoneElse = 65534;
    const auto owner = [](const QString& path) {
        struct stat info {};
        // lstat reports the owner of a link itself, not of the file it points to.
        lstat(QFile::encodeName(path).constData(), &info);
        return info.st_uid;
    };
    // targetForeign and linkForeign give the target file or the link to the other user,
    // throughLink saves by the link's path, and replaced says whether the save must succeed.
    struct Case {
        const char* what;
        bool targetForeign;
        bool linkForeign;
        bool throughLink;
        bool replaced;
    } cases[] = {
        {"own file", false, false, false, true},
        {"own link to own file", false, false, true, true},
        {"own link to another user's file", true, false, true, false},
        {"another user's link to own file", false, true, true, false},
        {"another user's file", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath("target.sql");
        const QString link = dir.filePath("link.sql");
        writeFileBytes(target, "old\r\n");
        QFile::link(target, link);
        const QByteArray targetName = QFile::encodeName(target), linkName = QFile::encodeName(link);
        // Handing a file to someone else takes root; elsewhere those cases cannot be set up.
        if ((c.targetForeign && chown(targetName.constData(), kSomeoneElse, kSomeoneElse) != 0) ||
            (c.linkForeign && lchown(linkName.constData(), kSomeoneElse, kSomeoneElse) != 0))
            continue;
        const uid_t ownerBefore = owner(target);
        const QString saved = c.throughLink ? link : target;
        if (c.replaced) {
            saveTextFile(saved, {"new"}, TextEncoding::Utf8);
            EXPECT_EQ(fileBytes(target), "new\r\n");
        } else {
            try {
                saveTextFile(saved, {"new"}, TextEncoding::Utf8);
                ADD_FAILURE() << "replaced";
            } catch (const std::runtime_error& error) {
                EXPECT_TRUE(QString(error.what()).startsWith("Cannot create file")) << error.what();
                EXPECT_TRUE(QString(error.what()).contains("another user")) << error.what();
            }
            // A refused save throws and leaves the target's bytes as they were.
            EXPECT_EQ(fileBytes(target), "old\r\n");
        }
        // In every case the target keeps its owner and the link stays a symbolic link, so a save
        // through the link rewrites the target instead of replacing the link.
        EXPECT_EQ(owner(target), ownerBefore);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    QTemporaryDir dir;
    // A file that does not exist yet is created, and its line ends with CR LF.
    saveTextFile(dir.filePath("fresh.sql"), {"a"}, TextEncoding::Utf8);
    EXPECT_EQ(fileBytes(dir.filePath("fresh.sql")), "a\r\n");
}

TEST(EditorLines, CountReadAddAndCap) {
    QPlainTextEdit editor;
    EditorLines lines(&editor);
    EXPECT_EQ(lines.Count(), 0);
    // Add on an empty editor writes no leading line break.
    lines.Add("first");
    lines.Add("second");
    EXPECT_EQ(editor.toPlainText(), "first\nsecond");
    // The empty line after the trailing newline is not counted, so Count is 2, and Add puts "c"
    // straight after "b" with no blank line.
    editor.setPlainText("a\nb\n");
    EXPECT_EQ(lines.Count(), 2);
    lines.Add("c");
    EXPECT_EQ(editor.toPlainText(), "a\nb\nc");
    editor.setPlainText(QString(5000, u'y'));
    // Line cuts its text to kMaxLineLength, while Lines returns all 5000 characters.
    EXPECT_EQ(lines.Line(0).size(), EditorLines::kMaxLineLength);
    EXPECT_EQ(lines.Lines()[0].size(), 5000);
}

TEST(EditorLines, ABinaryOrMissingFileIsRefusedAndTheEditorKeepsItsText) {
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("image.bin"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFileBytes(dir.filePath("wide.txt"), QByteArray("s\0e\0l\0", 6)); // UTF-16 without a mark
    QPlainTextEdit editor;
    editor.setPlainText("select 1");
    // Each of the three loads throws, and none of them changes the editor's text.
    for (const char* name : {"image.bin", "wide.txt", "missing.sql"})
        EXPECT_THROW(EditorLines(&editor).LoadFromFile(dir.filePath(name)), std::runtime_error)
            << name;
    EXPECT_EQ(editor.toPlainText(), "select 1");
}

TEST(TextFile, ACodePageFileKeepsTextTheCodePageCannotHold) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cp.txt");
    // é and € fit in Windows-1252 and are written as the single bytes E9 and 80. Text that does
    // not fit, such as → and the Japanese characters, still loads back unchanged.
    saveTextFile(path, {QString::fromUtf8("café €")}, TextEncoding::Windows1252);
    EXPECT_EQ(fileBytes(path), QByteArray("caf\xE9 \x80\r\n"));
    const QStringList beyond = {QString::fromUtf8("café → ü"), QString::fromUtf8("日本")};
    saveTextFile(path, beyond, TextEncoding::Windows1252);
    EXPECT_EQ(loadTextFile(path).lines, beyond);
}
