/*
 * Declares the program's single main window, TfmBrindle, and two string lists that live for the
 * whole process. The window keeps three kinds of members side by side: state that every handler
 * shares, one database connection with a query and a stored procedure, and raw pointers to its
 * controls, menus and timers. Handlers are declared in groups by subsystem, and each group has its
 * own wire...() function. The dialogs and clock come in through the constructor, so code under
 * test can supply scripted versions. Benchmarks drive the window through its public members, for
 * example by setting the connection string and bLoggedIn directly instead of going through
 * btOkClick.
 */
#pragma once

#include "platform/db/Ado.h"
#include "platform/toolkit/Clock.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Pump.h"
#include "platform/toolkit/StringGrid.h"
#include "platform/toolkit/StringList.h"

#include <QMainWindow>
#include <array>

// These forward declarations keep Qt widget headers out of this header, so any file that touches a
// control's methods must include that widget's own header, as the benchmarks do.
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabBar;
class QTimer;
class QToolButton;

namespace toolkit {
// Only declared here; callers that use grid() on a view must include
// platform/toolkit/StringGridView.h.
class StringGridView;
}
namespace graph {
class MonitoringChart;
}

// Unit-level lists: they live for the whole process, before and after the window.
extern toolkit::StringList slScratch;
extern toolkit::StringList slMonRequirements;

// The program's one window. Each user action is one handler; the subsystem
// that owns a handler defines it in its own folder and wires it in its own
// wire...() function, called from the constructor.
class TfmBrindle : public QMainWindow {
    Q_OBJECT
public:
    // Both references are kept as members, so dialogs and clock must outlive the window.
    TfmBrindle(toolkit::Dialogs& dialogs, toolkit::Clock& clock, QWidget* parent = nullptr);
    ~TfmBrindle() override;

    // The exit marker hangs off the program file; tests point it elsewhere.
    void SetProgramFile(const QString& path) { sProgramFile = path; }
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

    // ---- Window state, shared by every handler (and read by tests) ----
    bool bLoggedIn = false;
    bool bAbort = false;
    QString sTmpDir;
    QString sSPID;
    QString sResultsFile;
    // The benchmarks reset this to 0 before each save into a file they have just removed.
    qint32 iSaveFromRow = 0;
    // An action that pumps or shares qryDynamic is under way (see RunGuard): any
    // other such action pressed from its pump is skipped.
    bool bRunning = false;
    // Fixed 256-element buffer, zero-filled by its empty braces.
    std::array<char16_t, 256> vTmpStr{};
    QString sProgramFile;

    // Reference members make the window non-assignable and tie it to the caller's objects.
    toolkit::Dialogs& dialogs;
    toolkit::Clock& clock;
    toolkit::Pump pump;

    // Declared before qryDynamic on purpose: members are built in declaration order, so the
    // connection exists when qryDynamic binds to it and is destroyed after it.
    db::AdoConnection ADOConn;
    // The benchmarks also use this query directly (SetSQL, Open, Eof/Next, Close) to time raw
    // fetches, so a handler that reuses it must expect it may have been left closed.
    db::AdoQuery qryDynamic{ADOConn};
    db::AdoStoredProc spConfigure;

    // ---- Controls ----
    QWidget* paLeft = nullptr;
    QWidget* paLeftTop = nullptr;
    QCheckBox* cbODBC = nullptr;
    QCheckBox* cbOLEDB = nullptr;
    QComboBox* cbDb = nullptr;
    QLabel* lbUser = nullptr;
    QLineEdit* edUser = nullptr;
    QLabel* lbPassword = nullptr;
    QLineEdit* edPassword = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* bbtGetConfigs = nullptr;
    QCheckBox* cbAllConfigs = nullptr;
    QPushButton* bbtSetBrindles = nullptr;
    QWidget* paLeftClient = nullptr;
    QPushButton* bbtGetMonTables = nullptr;
    QLabel* lbAvCols = nullptr;
    QComboBox* cbMonColumns = nullptr;
    toolkit::StringGridView* sgAllCols = nullptr;
    QWidget* paSLQLeftBot = nullptr;
    QCheckBox* cbFullLogging = nullptr;
    QCheckBox* cbLog = nullptr;
    QPushButton* btLogConfiguration = nullptr;
    QPushButton* btLogSQLResults = nullptr;
    QPushButton* btSaveSQLRes = nullptr;
    QCheckBox* cbAutoSaveResult = nullptr;
    QLabel* lbDelim = nullptr;
    QLineEdit* edSeparator = nullptr;
    QPushButton* btSaveSQL = nullptr;
    QPushButton* btLoadSQL = nullptr;

    QWidget* paClient = nullptr;
    QWidget* tbTab = nullptr;
    QTabBar* tbTabStrip = nullptr;
    QToolButton* sbExpandLeft = nullptr;
    QToolButton* sbGraph = nullptr;
    QToolButton* sbFont = nullptr;
    QCheckBox* cbLC = nullptr;
    QCheckBox* cbAutoSave = nullptr;
    QToolButton* sbExpandRight = nullptr;

    QGroupBox* gbBrindles = nullptr;
    QWidget* paConfTop = nullptr;
    QPushButton* btFindConfig = nullptr;
    QLineEdit* edFindConfig = nullptr;
    toolkit::StringGridView* sgMonOptions = nullptr;
    QWidget* paConfBottom = nullptr;

    QGroupBox* gbMonTables = nullptr;
    QFrame* paSortTables = nullptr;
    QToolButton* sbSort1 = nullptr;
    QToolButton* sbSort2 = nullptr;
    QToolButton* sbSort3 = nullptr;
    QToolButton* sbSort4 = nullptr;
    toolkit::StringGridView* sgMonTables = nullptr;
    QSplitter* spSplitSQL = nullptr;
    QLabel* stMonTable = nullptr;
    QLabel* stConfRequired = nullptr;
    toolkit::StringGridView* sgMonColumns = nullptr;
    QLabel* stMonColumn = nullptr;

    QGroupBox* gbSQL = nullptr;
    QWidget* paSQLSelect = nullptr;
    QLabel* lbTbl = nullptr;
    QComboBox* cbTbl = nullptr;
    QPushButton* btAllTbls = nullptr;
    QPushButton* cbTblClear = nullptr;
    QPlainTextEdit* meTblHint = nullptr;
    QLabel* lbCol = nullptr;
    QListWidget* lbCols = nullptr;
    QPushButton* btAllCols = nullptr;
    QPushButton* btAddSQL = nullptr;
    QCheckBox* cbFromAllTbls = nullptr;
    QPlainTextEdit* meColHint = nullptr;
    QWidget* paSQLRight = nullptr;
    QWidget* paSQLText = nullptr;
    QPlainTextEdit* reSQLs = nullptr;
    QPlainTextEdit* meOneByOne = nullptr;
    graph::MonitoringChart* chrtMonitoring = nullptr;
    QLabel* lbTimeAxis = nullptr;
    QLabel* lbValueAxis = nullptr;
    QLabel* lbValueAxis2 = nullptr;
    QComboBox* cbTimeAxis = nullptr;
    QComboBox* cbValueAxis = nullptr;
    QComboBox* cbValueAxis2 = nullptr;
    QPushButton* btSetGraph = nullptr;
    QCheckBox* cbSetRatio = nullptr;
    QLineEdit* edRatio = nullptr;
    QWidget* paSQL1 = nullptr;
    QPushButton* btSQLExec = nullptr;
    QCheckBox* cbOneByOne = nullptr;
    QCheckBox* cbAutoRun = nullptr;
    QLineEdit* edInterval = nullptr;
    QLabel* lbSec = nullptr;
    QCheckBox* cbAppend = nullptr;
    QCheckBox* cbKeepTitle = nullptr;
    QPushButton* bbtClearaResults = nullptr;
    QPushButton* btFind = nullptr;
    QLineEdit* edFind = nullptr;
    QLabel* lbtemplate = nullptr;
    QPushButton* btSaveToTemplate = nullptr;
    QPushButton* bbtLoadTemplates = nullptr;
    QPushButton* btReplaceTmpl = nullptr;
    QSplitter* spSplit = nullptr;
    toolkit::StringGridView* sgSQL = nullptr;

    QGroupBox* gbLog = nullptr;
    QPlainTextEdit* reLog = nullptr;

    // Four status-bar labels, value-initialised to null by the empty braces.
    std::array<QLabel*, 4> sbStatus{};

    QMenu* popMenu = nullptr;
    QAction* SendToSQL1 = nullptr;
    QAction* SendTblColToSQL1 = nullptr;
    QAction* SendSelectToSQL1 = nullptr;
    QAction* SendSelectToSQL2 = nullptr;
    QMenu* popResults = nullptr;
    QAction* AddtoSQL1 = nullptr;
    QAction* ShowPlan1 = nullptr;
    QAction* KillSpid1 = nullptr;
    QAction* ShowStack1 = nullptr;
    QFont dlgFontFont;

    QTimer* tmExit = nullptr;
    QTimer* tmSaveFile = nullptr;
    QTimer* tmRunSQL = nullptr;

    // ---- Shell: start-up, layout, keys, log ----
    void FormCreate();
    void FormActivate();
    void InitTempDir();
    void tbTabChange();
    void FormResize();
    void tbTabResize();
    void sbExpandLeftClick();
    void sbExpandRightClick();
    void spSplitMoved();
    void FormKeyPress(QChar key);
    void sbFontClick();
    void tmExitTimer();
    void LogStatement(const QString& statement);
    // Chooses a tab from code: unlike a click, it runs no tab-change handler.
    void SetTabIndex(int index);
    int TabIndex() const;

    // ---- Server connection ----
    void btOkClick();
    void edPasswordKeyPress(QChar key);
    void cbODBCClick();
    void cbOLEDBClick();
    // The items of cbDb from the server list file; cbDb keeps its text. Throws when the
    // file cannot be read.
    void ReloadServerList();
    // Unlike the other wire...() functions, this one is public.
    void wireServerConnection();

protected:
    // These overrides let the window see events before the default QMainWindow handling and filter
    // events for the objects it watches.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void buildLeftPanel();
    void buildConnectionBox();
    void buildLookupBox();
    void buildOutputBox();
    void buildTabs();
    void buildConfigurationsTab();
    void buildMonTablesTab();
    void buildSqlTab();
    void buildSqlComposer();
    void buildSqlText();
    void buildSqlButtonBar();
    void buildLogTab();
    void buildStatusBar();
    void buildMenusAndTimers();
    void wireShell();

    // ---- Server configuration (config/) ----
public:
    void InitMonRequirements();
    void ShowRequiredConfs(const QString& tableName);
    // Reads the configuration into sgMonOptions; false when it failed (the error is shown).
    bool LoadConfigurations();
    void bbtGetConfigsClick();
    void cbAllConfigsClick();
    void btFindConfigClick();
    void btLogConfigurationClick();
    void bbtSetBrindlesClick();

private:
    void wireConfiguration();

    // ---- Monitoring-table catalogue (catalogue/) ----
public:
    // Fills sgMonTables, ordered by a grid column (0 to 2) and "ASC" or "DESC".
    void LoadMonTables(int sortColumn, const QString& direction);
    void sbSort1Click();
    void sbSort2Click();
    void sbSort3Click();
    // The catalogue benchmark calls this on a grid it filled itself, with "YES" and "NO" taking
    // turns in column 3, and times the regrouping of 32,767 rows.
    void sbSort4Click();
    void sgMonTablesSelectCell();
    void sgMonTablesDrawCell();
    void sgMonTablesKeyPress(QChar key);
    void bbtGetMonTablesClick();
    void sgMonTablesDblClick();
    void sgMonColumnsDblClick();
    // With empty edit text, the benchmarks use this to look up every column into sgMonColumns.
    // They treat any dialog message as a failure and count rows as RowCount() - 1, so row 0 is the
    // title row.
    void cbMonColumnsDblClick();
    void cbMonColumnsKeyPress(QChar key);
    void cbMonColumnsSelect();
    void sgAllColsDblClick();
    void sgMonColumnsSelectCell();
    void sgMonColumnsMouseDown(Qt::MouseButton button, int x, int y);
    void SendToSQL1Click();
    void SendTblColToSQL1Click();
    void SendSelectToSQL1Click();
    void SendSelectToSQL2Click();

private:
    void wireCatalogue();

    // ---- Query composer (compose/) ----
public:
    void btAllTblsClick();
    void cbTblClearClick();
    void cbTblSelect();
    void cbTblDblClick();
    void btAllColsClick();
    void lbColsClick();
    void lbColsKeyPress(QChar key);
    void btAddSQLClick();

private:
    void wireComposer();

    // ---- Query execution and results (exec/) ----
public:
    // Runs the text of reSQLs into sgSQL. A 32,767-row result leaves RowCount() at 32,768 because
    // of the title row, and errors are reported through dialogs.
    void btSQLExecClick();
    void ClearGrid(toolkit::StringGrid& grid);
    void cbOneByOneClick(bool checked);
    // The benchmarks call this directly with cbAutoRun checked and treat cbAutoRun being unchecked
    // afterwards as a failed run.
    void tmRunSQLTimer();
    void edIntervalChange();
    void sgSQLClick();
    void sgSQLMouseDown(Qt::MouseButton button, int x, int y);
    void AddtoSQL1Click();
    void btFindClick();
    // The benchmarks press this to empty sgSQL before building a test grid, including before
    // setting its column and row counts by hand.
    void bbtClearaResultsClick();
    // To get a fresh file, the benchmarks set sResultsFile, reset iSaveFromRow to 0 and check
    // cbAutoSaveResult before pressing this. They then read the file back to measure its bytes.
    void btSaveSQLResClick();
    void cbAutoSaveResultClick(bool checked);
    void SaveResults(const QString& fileName, const QString& delimiter, toolkit::StringGrid& grid);
    void btLogSQLResultsClick();

private:
    void wireExecution();

    // ---- SQL files and templates (compose/) ----
public:
    void bbtLoadTemplatesClick();
    void btSaveToTemplateClick();
    void btReplaceTmplClick();
    void btLoadSQLClick();
    void btSaveSQLClick();
    void tmSaveFileTimer();

private:
    void wireSqlFiles();

    // ---- Process actions (actions/) ----
public:
    void KillSpid1Click();
    void ShowPlan1Click();
    void ShowStack1Click();

private:
    void wireProcessActions();
    // Both helpers take the process id as text and return whether the run succeeded.
    bool RunSpidShowPlan(const QString& spid);
    bool RunSpidStackTrace(const QString& spid);

    // ---- Graph (graph/) ----
public:
    void sbGraphClick();
    void btSetGraphClick();

private:
    void wireGraph();
    void DrawGraph();
};
