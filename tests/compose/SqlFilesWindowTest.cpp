// The template buttons, Load SQL, Save SQL and the automatic save, pressed in
// a real window whose program file lies in the test's private directory.

#include "tests/support/ExecWindowFixture.h"
#include "tests/support/ScopedVariable.h"

#include "compose/SqlFiles.h"
#include "platform/toolkit/TextFile.h"

#include <QGroupBox>
#include <QProcess>
#include <QToolButton>

namespace {

// Opens the window with its program file at path("farrowdale") in the test's directory.
// templateFile() and fixedSqlFile() are the names the tests expect the window to use beside that
// program, with "_Tmpl.sql" and ".sql" added.
class SqlFilesWindowTest : public ExecWindowTest {
protected:
    // SetProgramFile comes after open(), so every button pressed later takes its template and
    // fixed SQL names from this program.
    TfmBrindle& programWindow() {
        TfmBrindle& w = open();
        w.SetProgramFile(path("farrowdale"));
        return w;
    }
    QString templateFile() const { return path("farrowdale_Tmpl.sql"); }
    QString fixedSqlFile() const { return path("farrowdale.sql"); }
};

// Opening for Append checks write access without changing the bytes. Qt creates a missing file in
// this mode, so it is only called on a file that exists. The QFile closes when it leaves scope.
bool writable(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::Append);
}

// Read-only even for a user whom permissions do not stop, such as root in a
// container, where the file is made immutable while the test runs.
class ReadOnlyFile {
public:
    // The write bits are removed first. chattr +i is tried only when the file still opens for
    // writing, as it does for a user whom permissions do not stop. immutable_ is set only when
    // that command exits with 0, so the destructor undoes only what was done.
    explicit ReadOnlyFile(const QString& name) : name_(name) {
        QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (writable(name))
            immutable_ = QProcess::execute("chattr", {"+i", name}) == 0;
    }
    // The immutable flag is cleared before the permissions are set, since the mode of an immutable
    // file cannot be changed. The owner then gets read and write back.
    ~ReadOnlyFile() {
        if (immutable_)
            QProcess::execute("chattr", {"-i", name_});
        QFile::setPermissions(name_, QFile::ReadOwner | QFile::WriteOwner);
    }
    // False when neither step stopped writes, for instance when chattr is missing or refused;
    // callers then skip the test.
    bool holds() const { return !writable(name_); }

private:
    QString name_;
    bool immutable_ = false;
};

// The explicit length keeps the embedded zero bytes, which a constructor taking only a C string
// would cut at the first one. The tests use these bytes as a file that the loads refuse as text.
const QByteArray kBinary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

} // namespace

TEST_F(SqlFilesWindowTest, AppendAppendLoadReplaceKeepTheBlocksByteForByte) {
    TfmBrindle& w = programWindow();
    w.reSQLs->setPlainText("select SPID\nfrom master..monProcess");
    w.btSaveToTemplate->click();
    EXPECT_EQ(w.PanelText(1), "Query Appended to Templates (" + templateFile() + ")");
    w.reSQLs->setPlainText("sp_who\n");
    w.btSaveToTemplate->click();
    const QByteArray blocks("/*\r\nselect SPID\r\nfrom master..monProcess\r\n*/\r\n"
                            "/*\r\nsp_who\r\n*/\r\n");
    EXPECT_EQ(fileBytes(templateFile()), blocks);

    w.reSQLs->setPlainText("unsaved work");
    // Loading replaces the unsaved text outright: the lines are joined with LF and the last line
    // break is dropped.
    w.bbtLoadTemplates->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), "/*\nselect SPID\nfrom master..monProcess\n*/\n"
                                       "/*\nsp_who\n*/");
    EXPECT_EQ(w.PanelText(1), "Templates Loaded (" + templateFile() + ")");
    // Replace writes the loaded text back byte for byte, so a load followed by a replace leaves
    // the file as it was.
    w.btReplaceTmpl->click();
    EXPECT_EQ(fileBytes(templateFile()), blocks);
    EXPECT_EQ(w.PanelText(1), "Templates Replaced (" + templateFile() + ")");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SqlFilesWindowTest, WithoutLinesOrWithoutATemplateFileTheButtonsDoNothing) {
    TfmBrindle& w = programWindow();
    // With no lines, Save does not create the file. With no template file, Replace and Load leave
    // both the editor and the status panel untouched.
    w.reSQLs->setPlainText("");
    w.btSaveToTemplate->click();
    w.reSQLs->setPlainText("select 1");
    w.btReplaceTmpl->click();
    w.bbtLoadTemplates->click();
    EXPECT_FALSE(QFile::exists(templateFile()));
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 1");
    EXPECT_EQ(w.PanelText(1), "");

    // Once the file exists, Replace with an empty editor truncates it to zero bytes instead of
    // leaving it alone.
    writeFileBytes(templateFile(), "/*\r\nselect 1\r\n*/\r\n");
    w.reSQLs->clear();
    w.btReplaceTmpl->click();
    EXPECT_EQ(fileBytes(templateFile()), QByteArray());
}

TEST_F(SqlFilesWindowTest, TemplateFailuresAreSilentAndKeepTheSqlWindowAndTheFile) {
    TfmBrindle& w = programWindow();
    w.reSQLs->setPlainText("select 1");
    // Bytes that do not load as text leave the editor as it was.
    writeFileBytes(templateFile(), kBinary);
    w.bbtLoadTemplates->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 1");

    QFile::remove(templateFile());
    // A directory under the template's name can be neither read as a file nor written. Load,
    // Append and Replace therefore all fail, with no status text and no message box.
    QDir(dir.path()).mkdir("farrowdale_Tmpl.sql");
    w.bbtLoadTemplates->click();
    w.btSaveToTemplate->click();
    w.btReplaceTmpl->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 1");
    EXPECT_EQ(w.PanelText(1), "");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SqlFilesWindowTest, AReadOnlyTemplateIsLeftAsItWasWithoutAWord) {
    TfmBrindle& w = programWindow();
    const QByteArray kept("/*\r\nkept\r\n*/\r\n");
    writeFileBytes(templateFile(), kept);
    // Kept for the whole test; its destructor restores the owner's write access when the test
    // ends.
    const ReadOnlyFile readOnly(templateFile());
    // When this user can still write the file, the silent-failure path cannot be reached, so the
    // test is skipped instead of failing.
    if (!readOnly.holds())
        GTEST_SKIP() << "this user can write any file";
    w.reSQLs->setPlainText("select 1");
    w.btSaveToTemplate->click();
    w.btReplaceTmpl->click();
    EXPECT_EQ(fileBytes(templateFile()), kept);
    EXPECT_EQ(w.PanelText(1), "");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SqlFilesWindowTest, TheSqlWindowSavesInTheEncodingOfItsLastLoad) {
    TfmBrindle& w = programWindow();
    // Load SQL and Save SQL act only after a connect attempt; a later test shows both doing
    // nothing while bLoggedIn is false.
    w.bLoggedIn = true;
    const QString wide = QString::fromUtf8("select 'é'\r\ngo\r\n");
    writeFileBytes(fixedSqlFile(), toolkit::encodeText(wide, toolkit::TextEncoding::Utf16LE));
    // The window remembers UTF-16LE from this load. In the editor, CRLF becomes LF and the final
    // line break is dropped.
    w.btLoadSQL->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), QString::fromUtf8("select 'é'\ngo"));
    w.reSQLs->appendPlainText("-- checked");
    // Saving encodes again in UTF-16LE, with CRLF after every line, the appended one included.
    w.btSaveSQL->click();
    EXPECT_EQ(fileBytes(fixedSqlFile()),
              toolkit::encodeText(wide + "-- checked\r\n", toolkit::TextEncoding::Utf16LE));

    // A template replaced from that window is UTF-16 too, and a later Append keeps it readable.
    writeFileBytes(templateFile(), "");
    // Replace on the empty template writes the editor in UTF-16LE. The following Append must use
    // the same encoding, or loadTextFile would not return all eight lines in one encoding.
    w.btReplaceTmpl->click();
    w.btSaveToTemplate->click();
    const toolkit::TextFileContent read = toolkit::loadTextFile(templateFile());
    EXPECT_EQ(read.encoding, toolkit::TextEncoding::Utf16LE);
    EXPECT_EQ(read.lines, QStringList({QString::fromUtf8("select 'é'"), "go", "-- checked", "/*",
                                       QString::fromUtf8("select 'é'"), "go", "-- checked", "*/"}));

    // Bytes that are no UTF-8 read as the code page and are written back as they were.
    const QByteArray codePage("select '\x80 \xE9'\r\n");
    // These bytes are not valid UTF-8, so the load falls back to the code page. The test expects
    // the two high bytes to show as € and é, and the save to restore the exact bytes.
    writeFileBytes(fixedSqlFile(), codePage);
    w.btLoadSQL->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), QString::fromUtf8("select '€ é'"));
    w.btSaveSQL->click();
    EXPECT_EQ(fileBytes(fixedSqlFile()), codePage);
}

TEST_F(SqlFilesWindowTest, LoadAndSaveSqlAskForAFileOnlyWithoutTheFixedOne) {
    TfmBrindle& w = programWindow();
    w.reSQLs->setPlainText("select 2");
    // Two answers are queued. The clicks made before bLoggedIn is set use none of them and do not
    // switch tabs.
    dialogs.fileAnswers = {path("mine.sql"), path("mine.sql")};
    w.btSaveSQL->click();
    w.btLoadSQL->click();
    EXPECT_TRUE(dialogs.fileRequests.empty()) << "nothing before a connect attempt";
    EXPECT_EQ(w.TabIndex(), 0);

    w.bLoggedIn = true;
    w.btSaveSQL->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    // With no fixed file, the dialog opens in the current directory, and Save writes the text with
    // a CRLF line end.
    EXPECT_EQ(dialogs.fileRequests[0].initialDir, QDir::currentPath());
    EXPECT_EQ(fileBytes(path("mine.sql")), QByteArray("select 2\r\n"));
    EXPECT_EQ(w.PanelText(1), "SQLs Saved to " + path("mine.sql"));
    // Save leaves the tab alone. A successful load brings tab 2, the SQL tab, to the front and
    // shows gbSQL.
    EXPECT_EQ(w.TabIndex(), 0);
    w.reSQLs->clear();
    w.btLoadSQL->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 2");
    EXPECT_EQ(w.PanelText(1), "SQLs Loaded from " + path("mine.sql"));
    EXPECT_EQ(w.TabIndex(), 2);
    EXPECT_TRUE(w.gbSQL->isVisible());

    // Cancelled: nothing loaded or saved, but the SQL tab still comes to the front.
    w.tbTabStrip->setCurrentIndex(0);
    // Both queued answers are used up, so these two requests return no file. Nothing changes, yet
    // the load still switches to tab 2.
    w.btLoadSQL->click();
    w.btSaveSQL->click();
    EXPECT_EQ(dialogs.fileRequests.size(), 4u);
    EXPECT_EQ(w.TabIndex(), 2);
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 2");

    // Once the fixed file exists beside the program, Load and Save use it without asking, so the
    // request count stays at 4.
    writeFileBytes(fixedSqlFile(), "select 3\r\n");
    w.btLoadSQL->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 3");
    EXPECT_EQ(w.PanelText(1), "SQLs Loaded from " + fixedSqlFile());
    w.reSQLs->setPlainText("select 4");
    w.btSaveSQL->click();
    EXPECT_EQ(fileBytes(fixedSqlFile()), QByteArray("select 4\r\n"));
    EXPECT_EQ(dialogs.fileRequests.size(), 4u);

    // Removing the fixed file brings the dialog back for the next load.
    QFile::remove(fixedSqlFile());
    w.btLoadSQL->click();
    EXPECT_EQ(dialogs.fileRequests.size(), 5u);
}

// An installed program's folder cannot be written by its user: the template and the fixed SQL file
// move to the user's data directory and work there as they do beside a program the user built.
// The folder here does not even exist, which no user can write into, root included; the install
// test runs this case again as a user who cannot write the installed program's folder, naming
// that program in FARROWDALE_INSTALLED_PROGRAM.
TEST_F(SqlFilesWindowTest, AProgramInAFolderItsUserCannotWriteKeepsItsSqlFilesInTheDataDirectory) {
    // XDG_DATA_HOME is set only for this test, so the data directory is path("data") with a
    // farrowdale folder under it.
    const ScopedVariable data("XDG_DATA_HOME", path("data").toStdString());
    const QString installed = qEnvironmentVariable("FARROWDALE_INSTALLED_PROGRAM");
    // Without the variable, the program lies in a folder that does not exist, so no user can write
    // beside it.
    const QString program = installed.isEmpty() ? path("installed/bin/farrowdale") : installed;
    TfmBrindle& w = open();
    w.SetProgramFile(program);
    w.bLoggedIn = true;
    const QString dataTemplate = path("data/farrowdale/farrowdale_Tmpl.sql");
    w.reSQLs->setPlainText("sp_who");
    w.btSaveToTemplate->click();
    EXPECT_EQ(fileBytes(dataTemplate), QByteArray("/*\r\nsp_who\r\n*/\r\n"));
    EXPECT_EQ(w.PanelText(1), "Query Appended to Templates (" + dataTemplate + ")");
    w.reSQLs->clear();
    w.bbtLoadTemplates->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), "/*\nsp_who\n*/");

    const QString dataSqlFile = path("data/farrowdale/farrowdale.sql");
    // The fixed SQL file is also looked for in the data directory, so Load and Save use it without
    // a dialog.
    writeFileBytes(dataSqlFile, "select 5\r\n");
    w.btLoadSQL->click();
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 5");
    w.reSQLs->setPlainText("select 6");
    w.btSaveSQL->click();
    EXPECT_EQ(fileBytes(dataSqlFile), QByteArray("select 6\r\n"));
    EXPECT_TRUE(dialogs.fileRequests.empty());
    // Nothing was created beside the program. The compose name functions give the paths the window
    // would have used there.
    EXPECT_FALSE(QFileInfo::exists(compose::templateFileName(program)));
    EXPECT_FALSE(QFileInfo::exists(compose::fixedSqlFileName(program)));
}

TEST_F(SqlFilesWindowTest, AFileThatCannotBeReadOrWrittenShowsItsFailureAndKeepsTheWindow) {
    TfmBrindle& w = programWindow();
    w.bLoggedIn = true;
    w.reSQLs->setPlainText("select 1");
    writeFileBytes(path("blob.sql"), kBinary);
    // The three answers are a missing file, the binary bytes and a path in a directory that does
    // not exist: two loads and then a save, one answer each.
    dialogs.fileAnswers = {path("gone.sql"), path("blob.sql"), path("missing/x.sql")};
    w.btLoadSQL->click();
    w.btLoadSQL->click();
    w.btSaveSQL->click();
    // Every failure shows one Error box with only an OK button, and its text names the file that
    // failed.
    ASSERT_EQ(dialogs.messages.size(), 3u);
    const char* named[] = {"gone.sql", "blob.sql", "x.sql"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs.messages[i].kind, toolkit::MsgKind::Error);
        EXPECT_EQ(dialogs.messages[i].buttons, toolkit::MsgButtons::Ok);
        EXPECT_TRUE(dialogs.messages[i].text.contains(named[i]))
            << dialogs.messages[i].text.toStdString();
    }
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 1");
    EXPECT_EQ(w.TabIndex(), 0) << "a failed load does not switch the tab";
    EXPECT_EQ(w.PanelText(1), "");
}

TEST_F(SqlFilesWindowTest, AutoSaveWritesEachTickWhileTickedAndTheNextStartLoadsIt) {
    TfmBrindle& w = programWindow();
    // The timer runs from the start with a one-minute interval, whether or not auto save is
    // ticked.
    EXPECT_EQ(w.tmSaveFile->interval(), 60000);
    EXPECT_TRUE(w.tmSaveFile->isActive());
    const QString autoSaved = path("Brindle.sql");
    w.reSQLs->setPlainText(QString::fromUtf8("select 'é'"));
    // Calling the slot by hand while cbAutoSave is unticked writes nothing.
    w.tmSaveFileTimer();
    EXPECT_FALSE(QFile::exists(autoSaved));

    w.cbAutoSave->setChecked(true);
    // Shortening the running timer's interval makes it fire within the 2000 ms that qWaitFor
    // polls.
    w.tmSaveFile->setInterval(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(autoSaved); }, 2000));
    // Auto save writes UTF-8 with a CRLF line end, whatever encoding the editor last loaded.
    EXPECT_EQ(fileBytes(autoSaved), QByteArray("select '\xC3\xA9'\r\n"));
    // The panel text starts with the time of the save, followed by the file's name.
    EXPECT_EQ(w.PanelText(1), "09:03:07: SQL saved to " + autoSaved);

    // A new window loads the auto-saved file into its editor when it opens.
    window.reset();
    EXPECT_EQ(open().reSQLs->toPlainText(), QString::fromUtf8("select 'é'"));
}

TEST_F(SqlFilesWindowTest, AFontThatDoesNotExistKeepsTheSqlText) {
    TfmBrindle& w = programWindow();
    w.reSQLs->setPlainText("select 1");
    // This is a family that no installed font has. The editor keeps the requested family name, and
    // its text is untouched.
    dialogs.fontAnswers = {QFont("No Such Font Family 7Q")};
    w.sbFont->click();
    EXPECT_EQ(w.reSQLs->font().family(), "No Such Font Family 7Q");
    EXPECT_EQ(w.reSQLs->toPlainText(), "select 1");
}
