/*
 * Exercises the main window through the WindowTest fixture, whose directory holds the files the
 * window reads and writes. The tests cover its state at start, the tab strip and collapsible
 * panels, Escape, the exit-marker timer, the server list and autosaved SQL, the choice of
 * temporary directory, the status panels, statement logging, the font button, control names, grid
 * editing and the chart laid over the SQL editor. They drive the window with clicks, key presses,
 * sent events and direct calls of its handlers, and dialogs answer from queued answers.
 */
#include "graph/ChartAdapter.h"
#include "platform/toolkit/TextFile.h"
#include "tests/support/WindowFixture.h"

#include "platform/toolkit/StringGridView.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

using toolkit::TextEncoding;

// At start the window shows tab 0 with the composer panel 1 pixel wide and is not logged in. It
// already holds a connection string with provider ASEOLEDB.1 and data source ASEOLEDB32.
TEST_F(WindowTest, StartsOnTheConfigurationsTabWithTheComposerCollapsed) {
    TfmBrindle& w = open();
    EXPECT_EQ(w.windowTitle(), "Farrowdale v.2.1");
    EXPECT_EQ(w.TabIndex(), 0);
    EXPECT_TRUE(w.gbBrindles->isVisible());
    EXPECT_EQ(w.paSQLSelect->width(), 1);
    EXPECT_FALSE(w.bLoggedIn);
    EXPECT_EQ(w.cbDb->currentText(), "Existing DSN Name...");
    EXPECT_EQ(w.ADOConn.ConnectionString(), "Provider=ASEOLEDB.1;Persist Security Info=False;User "
                                            "ID=sa;Data Source=ASEOLEDB32;Initial Catalog=master;");
    // All three timers run from the start; tmRunSQL fires every 15000 ms, that is 15 seconds.
    for (QTimer* timer : {w.tmExit, w.tmSaveFile, w.tmRunSQL})
        EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(w.tmRunSQL->interval(), 15000);
    // Centred on the screen, up to the width of the window frame.
    const QPoint offCentre = w.geometry().center() - w.screen()->availableGeometry().center();
    // Up to 8 pixels of combined horizontal and vertical offset are allowed for the frame.
    EXPECT_LE(offCentre.manhattanLength(), 8);
}

TEST_F(WindowTest, EachTabShowsItsGroupBoxAndOnlyTheSqlTabShowsTheStripControls) {
    TfmBrindle& w = open();
    QGroupBox* pages[] = {w.gbBrindles, w.gbMonTables, w.gbSQL, w.gbLog};
    // The order leaves each tab once and returns to tab 2, so every group box and strip control is
    // checked both shown and hidden.
    for (int tab : {2, 1, 3, 0, 2}) {
        w.tbTabStrip->setCurrentIndex(tab); // as a click: runs the tab-change handler
        QCoreApplication::processEvents();
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(pages[page]->isVisible(), page == tab) << tab;
        for (QWidget* control :
             {static_cast<QWidget*>(w.sbExpandLeft), static_cast<QWidget*>(w.sbFont),
              static_cast<QWidget*>(w.cbLC), static_cast<QWidget*>(w.sbGraph),
              static_cast<QWidget*>(w.cbAutoSave)})
            EXPECT_EQ(control->isVisible(), tab == 2) << tab;
        EXPECT_TRUE(w.sbExpandRight->isVisible());
        // The right collapse button stays visible on every tab, its left edge 25 pixels before
        // tbTab's right edge.
        EXPECT_EQ(w.sbExpandRight->x(), w.tbTab->width() - 25);
    }
}

TEST_F(WindowTest, CollapseButtonsToggleTheirPanels) {
    TfmBrindle& w = open();
    w.tbTabStrip->setCurrentIndex(2);
    // The composer starts collapsed and the right-hand panel open.
    const int widths[][2] = {{175, 1}, {1, 164}, {175, 1}};
    // Each round clicks both buttons, so the composer and paLeft swap between wide and collapsed
    // together, and the third round ends where the first did.
    for (const auto& expected : widths) {
        w.sbExpandLeft->click();
        w.sbExpandRight->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.paSQLSelect->width(), expected[0]);
        EXPECT_EQ(w.paLeft->width(), expected[1]);
    }
}

TEST_F(WindowTest, EscapeAnywhereSetsAbortAndHidesChartAndStatementList) {
    TfmBrindle& w = open();
    w.tbTabStrip->setCurrentIndex(2);
    w.chrtMonitoring->show();
    w.meOneByOne->show();
    w.reSQLs->setFocus();
    QTest::keyClick(w.reSQLs, 'a');
    // An ordinary key leaves bAbort clear. Escape sets it and hides the chart and statement list,
    // and it is not typed into the editor.
    EXPECT_FALSE(w.bAbort);
    QTest::keyClick(w.reSQLs, Qt::Key_Escape);
    EXPECT_TRUE(w.bAbort);
    EXPECT_FALSE(w.chrtMonitoring->isVisible());
    EXPECT_FALSE(w.meOneByOne->isVisible());
    EXPECT_EQ(w.reSQLs->toPlainText(), "a");
}

TEST_F(WindowTest, TheExitMarkerClosesTheWindowButADirectoryOfThatNameDoesNot) {
    TfmBrindle& w = open();
    // The marker is the program file's name with .out added, so with this program file it is
    // farrowdale.out in the fixture's directory.
    w.SetProgramFile(path("farrowdale"));
    QDir(dir.path()).mkdir("farrowdale.out");
    // The timer's handler is called directly rather than waiting for tmExit; a directory with the
    // marker's name keeps the window open.
    w.tmExitTimer();
    EXPECT_TRUE(w.isVisible());
    QDir(dir.path()).rmdir("farrowdale.out");
    QFile(path("farrowdale.out")).open(QIODevice::WriteOnly);
    w.tmExitTimer();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFile::exists(path("farrowdale.out"))); // the program never deletes it
}

TEST_F(WindowTest, ActivationReloadsTheServerListAndKeepsTheTypedName) {
    TfmBrindle& w = open();
    w.cbDb->setEditText("typed");
    toolkit::saveTextFile(path("ServerList.ini"), {"PRODSRV", "sim:demo"}, TextEncoding::Utf8);
    QEvent activate(QEvent::WindowActivate);
    // A WindowActivate event reloads the items from ServerList.ini, while the typed text stays in
    // the edit field.
    QCoreApplication::sendEvent(&w, &activate);
    ASSERT_EQ(w.cbDb->count(), 2);
    EXPECT_EQ(w.cbDb->itemText(1), "sim:demo");
    EXPECT_EQ(w.cbDb->currentText(), "typed");
    QFile::remove(path("ServerList.ini"));
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.cbDb->count(), 2); // a missing list leaves the items alone
    QDir(dir.path()).mkdir("ServerList.ini");
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.cbDb->count(), 2); // so does one that cannot be read
    EXPECT_EQ(w.cbDb->currentText(), "typed");
}

TEST_F(WindowTest, TheAutoSavedSqlIsLoadedAtStartAndAMissingOrUnreadableOneIgnored) {
    EXPECT_TRUE(open().reSQLs->toPlainText().isEmpty());
    window.reset();
    QDir(dir.path()).mkdir("Brindle.sql");
    EXPECT_TRUE(open().reSQLs->toPlainText().isEmpty());
    window.reset();
    QDir(dir.path()).rmdir("Brindle.sql");
    toolkit::saveTextFile(path("Brindle.sql"), {"select 1", "-- note"}, TextEncoding::Windows1252);
    // Lines saved in Windows-1252 come back joined by newlines, with no newline after the last.
    EXPECT_EQ(open().reSQLs->toPlainText(), "select 1\n-- note");
    // sTmpDir is the fixture's directory, which is where Brindle.sql was written.
    EXPECT_EQ(window->sTmpDir, dir.path());
}

TEST_F(WindowTest, ATempLongerThanTheBufferIsKeptWholeAndTheBufferNotOverrun) {
    const QString longTemp = dir.path() + "/" + QString(300, u'x');
    qputenv("TEMP", longTemp.toLocal8Bit());
    TfmBrindle& w = open();
    // sTmpDir keeps the whole path, while vTmpStr holds only 255 characters: index 254 is still a
    // character of the name and index 255 is the terminator.
    EXPECT_EQ(w.sTmpDir, longTemp);
    EXPECT_EQ(w.vTmpStr[254], u'x');
    EXPECT_EQ(w.vTmpStr[255], u'\0');
}

// Another user who made <TMPDIR>/farrowdale-<uid> first, here as a link to a directory of
// theirs, gets none of the user's files: the run moves to a fresh private directory and says
// so once.
TEST_F(WindowTest, APlantedTemporaryDirectoryIsRefusedAndReportedOnce) {
    const QByteArray previousTmpdir = qgetenv("TMPDIR");
    // TEMP is removed so the window falls back to TMPDIR, set here to the fixture's directory.
    qunsetenv("TEMP");
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    const QString usual = path(QStringLiteral("farrowdale-%1").arg(getuid()));
    QDir(dir.path()).mkdir("theirs");
    QFile::link(path("theirs"), usual);
    TfmBrindle& w = open();
    // Instead of following the link, the window makes a real directory named after the usual one
    // with a suffix after a dash.
    EXPECT_TRUE(w.sTmpDir.startsWith(usual + "-")) << w.sTmpDir.toStdString();
    EXPECT_TRUE(QFileInfo(w.sTmpDir).isDir());
    EXPECT_FALSE(QFileInfo(w.sTmpDir).isSymLink());
    EXPECT_TRUE(w.PanelText(1).contains(usual + " is a symbolic link"))
        << w.PanelText(1).toStdString();
    EXPECT_TRUE(w.PanelText(1).contains(w.sTmpDir));
    const QString chosen = w.sTmpDir;
    window.reset();
    // A second start reuses the directory chosen before and writes nothing to panel 1.
    EXPECT_EQ(open().sTmpDir, chosen);
    EXPECT_EQ(window->PanelText(1), "");
    // Nothing was written through the link.
    EXPECT_TRUE(QDir(path("theirs")).isEmpty());
    // TMPDIR is put back for the tests that follow.
    qputenv("TMPDIR", previousTmpdir);
}

// Panel 3 holds the process id and the server: it takes the rest of the bar, and a text still
// too long for it keeps its beginning, as the three fixed panels do.
TEST_F(WindowTest, TheLastStatusPanelReachesTheRightEdgeAndCutsALongTextAtItsEnd) {
    TfmBrindle& w = open();
    const int widths[] = {210, 460, 110};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.sbStatus[i]->width(), widths[i]) << i;
    const auto gapAtTheRight = [&] {
        QCoreApplication::processEvents();
        // The number of pixels between panel 3's right edge and the status bar's last column; up
        // to 4 are allowed.
        return w.statusBar()->width() - 1 - w.sbStatus[3]->geometry().right();
    };
    EXPECT_GT(w.sbStatus[3]->width(), 50);
    EXPECT_LE(gapAtTheRight(), 4);
    w.resize(w.width() + 100, w.height());
    EXPECT_LE(gapAtTheRight(), 4);
    // Widening the window by 100 pixels leaves panel 1 at 460 while panel 3 still reaches the
    // edge.
    EXPECT_EQ(w.sbStatus[1]->width(), 460);

    // Cut at its end, a text starts at the panel's left whatever its length; centred, a longer
    // one would start further left, outside the panel.
    const auto leftPart = [&](int panel, const QString& text) {
        w.SetPanelText(panel, text);
        const QImage image = w.sbStatus[panel]->grab().toImage();
        // Only the left third of the panel is compared, the part a text cut at its end draws the
        // same way whether it is 307 or 607 characters long.
        return image.copy(0, 0, image.width() / 3, image.height());
    };
    const QString start = "13@sim:" + QString(300, u'd');
    for (int panel = 0; panel < 4; ++panel) {
        const QImage shorter = leftPart(panel, start);
        EXPECT_EQ(shorter, leftPart(panel, start + QString(300, u'e'))) << panel;
        // The picture must differ from that of an empty text, so the comparison above is of drawn
        // text and not of an empty panel.
        EXPECT_NE(shorter, leftPart(panel, "")) << panel;
    }
}

TEST_F(WindowTest, LogStatementWritesHeaderTrimmedTextAndSeparator) {
    TfmBrindle& w = open();
    w.cbDb->setEditText("PRODSRV");
    // A statement starting with -- is not logged at all.
    w.LogStatement("-- not logged");
    EXPECT_TRUE(w.reLog->toPlainText().isEmpty());
    w.LogStatement("  select 1\n    from x  ");
    w.LogStatement(" --logged");
    // Only the ends are trimmed, so the inner line keeps its four leading spaces. Each entry is a
    // header with the stamp of the fixture's clock, the text and 43 plus signs.
    EXPECT_EQ(w.reLog->toPlainText(), "Server: PRODSRV; Time: [5/1/2013 9:3:7]     \n"
                                      "select 1\n    from x\n" +
                                          QString(43, u'+') +
                                          "\nServer: PRODSRV; Time: [5/1/2013 9:3:7]     \n"
                                          "--logged\n" +
                                          QString(43, u'+'));
}

TEST_F(WindowTest, ABlankStatementLeavesAnEmptyLineBetweenHeaderAndSeparator) {
    TfmBrindle& w = open();
    w.cbDb->setEditText("S");
    // A statement of blanks still makes an entry, with an empty line where the text would be.
    w.LogStatement(" \t ");
    w.LogStatement("x");
    const QString header = "Server: S; Time: [5/1/2013 9:3:7]     ";
    const QString plus(43, u'+');
    EXPECT_EQ(w.reLog->toPlainText().split(u'\n'),
              QStringList({header, "", plus, header, "x", plus}));
}

TEST_F(WindowTest, TheFontButtonTakesTheChosenFontAndStartsFromTheLastOne) {
    TfmBrindle& w = open();
    EXPECT_EQ(w.dlgFontFont.family(), "MV Boli");
    EXPECT_TRUE(w.dlgFontFont.bold());
    QFont chosen("Courier New", 12);
    // The queued answer is what the font dialog returns on the next click; with the queue empty,
    // the second click gets no font.
    dialogs.fontAnswers.push_back(chosen);
    w.sbFont->click();
    EXPECT_EQ(w.reSQLs->font().family(), chosen.family());
    w.sbFont->click(); // cancelled
    // A cancelled choice leaves dlgFontFont at the font chosen before, the one the dialog next
    // starts from.
    EXPECT_EQ(w.dlgFontFont.family(), chosen.family());
}

TEST_F(WindowTest, EveryControlIsFoundUnderItsMemberName) {
    TfmBrindle& w = open();
// Pairs each member's name, as text, with the pointer it holds.
#define CONTROL(member) std::pair<const char*, QObject*>(#member, w.member)
    const std::pair<const char*, QObject*> controls[] = {
        CONTROL(paLeft),
        CONTROL(paLeftTop),
        CONTROL(cbODBC),
        CONTROL(cbOLEDB),
        CONTROL(cbDb),
        CONTROL(lbUser),
        CONTROL(edUser),
        CONTROL(lbPassword),
        CONTROL(edPassword),
        CONTROL(btOk),
        CONTROL(bbtGetConfigs),
        CONTROL(cbAllConfigs),
        CONTROL(bbtSetBrindles),
        CONTROL(paLeftClient),
        CONTROL(bbtGetMonTables),
        CONTROL(lbAvCols),
        CONTROL(cbMonColumns),
        CONTROL(sgAllCols),
        CONTROL(paSLQLeftBot),
        CONTROL(cbFullLogging),
        CONTROL(cbLog),
        CONTROL(btLogConfiguration),
        CONTROL(btLogSQLResults),
        CONTROL(btSaveSQLRes),
        CONTROL(cbAutoSaveResult),
        CONTROL(lbDelim),
        CONTROL(edSeparator),
        CONTROL(btSaveSQL),
        CONTROL(btLoadSQL),
        CONTROL(paClient),
        CONTROL(tbTab),
        CONTROL(sbExpandLeft),
        CONTROL(sbGraph),
        CONTROL(sbFont),
        CONTROL(cbLC),
        CONTROL(cbAutoSave),
        CONTROL(sbExpandRight),
        CONTROL(gbBrindles),
        CONTROL(paConfTop),
        CONTROL(btFindConfig),
        CONTROL(edFindConfig),
        CONTROL(sgMonOptions),
        CONTROL(paConfBottom),
        CONTROL(gbMonTables),
        CONTROL(paSortTables),
        CONTROL(sbSort1),
        CONTROL(sbSort2),
        CONTROL(sbSort3),
        CONTROL(sbSort4),
        CONTROL(sgMonTables),
        CONTROL(spSplitSQL),
        CONTROL(stMonTable),
        CONTROL(stConfRequired),
        CONTROL(sgMonColumns),
        CONTROL(stMonColumn),
        CONTROL(gbSQL),
        CONTROL(paSQLSelect),
        CONTROL(cbTbl),
        CONTROL(btAllTbls),
        CONTROL(cbTblClear),
        CONTROL(meTblHint),
        CONTROL(lbCols),
        CONTROL(btAllCols),
        CONTROL(btAddSQL),
        CONTROL(cbFromAllTbls),
        CONTROL(meColHint),
        CONTROL(paSQLRight),
        CONTROL(paSQLText),
        CONTROL(reSQLs),
        CONTROL(meOneByOne),
        CONTROL(chrtMonitoring),
        CONTROL(lbTimeAxis),
        CONTROL(lbValueAxis),
        CONTROL(lbValueAxis2),
        CONTROL(cbTimeAxis),
        CONTROL(cbValueAxis),
        CONTROL(cbValueAxis2),
        CONTROL(btSetGraph),
        CONTROL(cbSetRatio),
        CONTROL(edRatio),
        CONTROL(paSQL1),
        CONTROL(btSQLExec),
        CONTROL(cbOneByOne),
        CONTROL(cbAutoRun),
        CONTROL(edInterval),
        CONTROL(lbSec),
        CONTROL(cbAppend),
        CONTROL(cbKeepTitle),
        CONTROL(bbtClearaResults),
        CONTROL(btFind),
        CONTROL(edFind),
        CONTROL(lbtemplate),
        CONTROL(btSaveToTemplate),
        CONTROL(bbtLoadTemplates),
        CONTROL(btReplaceTmpl),
        CONTROL(spSplit),
        CONTROL(sgSQL),
        CONTROL(gbLog),
        CONTROL(reLog),
        CONTROL(popMenu),
        CONTROL(SendToSQL1),
        CONTROL(SendTblColToSQL1),
        CONTROL(SendSelectToSQL1),
        CONTROL(SendSelectToSQL2),
        CONTROL(popResults),
        CONTROL(AddtoSQL1),
        CONTROL(ShowPlan1),
        CONTROL(KillSpid1),
        CONTROL(ShowStack1),
        CONTROL(tmExit),
        CONTROL(tmSaveFile),
        CONTROL(tmRunSQL),
    };
#undef CONTROL
    for (const auto& [name, member] : controls) {
        ASSERT_NE(member, nullptr) << name;
        // findChild by object name must return the same object, so every listed member's
        // objectName equals its member name.
        EXPECT_EQ(w.findChild<QObject*>(name), member) << name;
    }
    // The status bar carries the object name sbStatus, while the member sbStatus is indexed by
    // panel.
    EXPECT_EQ(w.findChild<QStatusBar*>("sbStatus"), w.statusBar());
}

TEST_F(WindowTest, OnlyTheEditableGridsTakeTyping) {
    TfmBrindle& w = open();
    // sgMonOptions and sgSQL accept edits; the other three grids have no edit trigger at all.
    for (toolkit::StringGridView* grid : {w.sgMonOptions, w.sgSQL})
        EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers)
            << grid->objectName().toStdString();
    for (toolkit::StringGridView* grid : {w.sgAllCols, w.sgMonTables, w.sgMonColumns})
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers)
            << grid->objectName().toStdString();
}

TEST_F(WindowTest, TheChartCoversTheEditorWhateverChangesItsSize) {
    TfmBrindle& w = open();
    const auto expectChartOverEditor = [&](const char* after) {
        QCoreApplication::processEvents();
        const QRect editor = w.reSQLs->geometry();
        // The chart sits 1 pixel inside the editor on every side, and its axis and ratio controls
        // keep fixed offsets from the editor's bottom.
        EXPECT_EQ(w.chrtMonitoring->geometry(), editor.adjusted(1, 1, -1, -1)) << after;
        EXPECT_EQ(w.lbTimeAxis->pos(), QPoint(63, editor.height() - 22)) << after;
        EXPECT_EQ(w.cbSetRatio->pos(), QPoint(537, editor.height() - 24)) << after;
        EXPECT_EQ(w.edRatio->pos(), QPoint(605, editor.height() - 27)) << after;
    };
    w.tbTabStrip->setCurrentIndex(2);
    expectChartOverEditor("showing the SQL tab");
    w.sbExpandLeft->click();
    expectChartOverEditor("opening the composer");
    w.spSplit->setSizes({120, 300});
    expectChartOverEditor("moving the splitter");
    w.resize(w.width() + 40, w.height() + 30);
    expectChartOverEditor("resizing the window");
}
