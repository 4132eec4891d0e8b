// File names built from the program file, and the template file's blocks.

#include "compose/SqlFiles.h"
#include "compose/Templates.h"
#include "platform/toolkit/TextFile.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The template name removes a four-character extension (dot plus three letters) and appends
// "_Tmpl.sql". The fixed SQL name replaces any extension with ".sql". A dot in a folder name, or a
// leading dot, is not treated as an extension.
TEST(SqlFileNames, TemplateAndFixedSqlFilesHangOffTheProgramFile) {
    struct Case {
        const char* program;
        const char* templateFile;
        const char* fixedSqlFile;
    };
    const Case cases[] = {
        {"/opt/farrowdale/bin/farrowdale", "/opt/farrowdale/bin/farrowdale_Tmpl.sql",
         "/opt/farrowdale/bin/farrowdale.sql"},
        {"/tools/Tool.exe", "/tools/Tool_Tmpl.sql", "/tools/Tool.sql"},
        {"/tools/tool.run", "/tools/tool_Tmpl.sql", "/tools/tool.sql"},
        // Not a four-character extension: the name is kept whole for the template.
        {"/tools/tool.sh", "/tools/tool.sh_Tmpl.sql", "/tools/tool.sql"},
        {"/tools/v2.1/farrowdale", "/tools/v2.1/farrowdale_Tmpl.sql", "/tools/v2.1/farrowdale.sql"},
        {"/home/dba/.farrowdale", "/home/dba/.farrowdale_Tmpl.sql", "/home/dba/.farrowdale.sql"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compose::templateFileName(c.program), QString(c.templateFile)) << c.program;
        EXPECT_EQ(compose::fixedSqlFileName(c.program), QString(c.fixedSqlFile)) << c.program;
    }
    // The auto-save file is Brindle.sql inside the given directory.
    EXPECT_EQ(compose::autoSaveFileName("/tmp/farrowdale-1000"),
              "/tmp/farrowdale-1000/Brindle.sql");
}

TEST(TemplateFile, EachAppendAddsOneCommentedBlockWithCrLf) {
    QTemporaryDir dir;
    const QString file = dir.filePath("t_Tmpl.sql");
    compose::appendTemplateBlock(file, {"select 1", "", "  go"});
    compose::appendTemplateBlock(file, {QString::fromUtf8("-- café")});
    EXPECT_EQ(fileBytes(file), QByteArray("/*\r\nselect 1\r\n\r\n  go\r\n*/\r\n"
                                          "/*\r\n-- caf\xC3\xA9\r\n*/\r\n"));
}

TEST(TemplateFile, AnAppendKeepsTheEncodingTheFileAlreadyHas) {
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide_Tmpl.sql");
    // An existing UTF-16LE file is appended to in UTF-16LE; the file is not converted.
    toolkit::saveTextFile(wide, {"/*", "select 1", "*/"}, toolkit::TextEncoding::Utf16LE);
    compose::appendTemplateBlock(wide, {QString::fromUtf8("select 'é'")});
    const toolkit::TextFileContent read = toolkit::loadTextFile(wide);
    EXPECT_EQ(read.encoding, toolkit::TextEncoding::Utf16LE);
    EXPECT_EQ(read.lines,
              QStringList({"/*", "select 1", "*/", "/*", QString::fromUtf8("select 'é'"), "*/"}));

    const QString codePage = dir.filePath("cp_Tmpl.sql");
    // A lone high byte is not valid UTF-8, so the file is read as an 8-bit code page, and the
    // appended text is written in that same code page.
    writeFileBytes(codePage, "-- caf\xE9\r\n");
    compose::appendTemplateBlock(codePage, {QString::fromUtf8("-- naïve")});
    EXPECT_EQ(fileBytes(codePage), QByteArray("-- caf\xE9\r\n/*\r\n-- na\xEFve\r\n*/\r\n"));
}

TEST(TemplateFile, AnAppendThatCannotOpenTheFileThrows) {
    QTemporaryDir dir;
    // Both a path in a missing folder and a path that is a directory throw std::runtime_error.
    EXPECT_THROW(compose::appendTemplateBlock(dir.filePath("missing/t_Tmpl.sql"), {"x"}),
                 std::runtime_error);
    EXPECT_THROW(compose::appendTemplateBlock(dir.path(), {"x"}), std::runtime_error);
}
