// Loading and saving the SQL window: the fixed SQL file beside the program when
// it exists, else a file the user picks; and the automatic save every minute
// that the next start-up loads back.

#include "app/paBrindles.h"
#include "compose/SqlFiles.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/ProcessSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

namespace {

enum class FileUse { Load, Save };

// The fixed SQL file when it exists, else the one picked in a dialog; nothing on cancel.
std::optional<QString> sqlFileFor(TfmBrindle& w, FileUse use) {
    const QString fixed = compose::userFixedSqlFile(w.sProgramFile);
    if (QFileInfo::exists(fixed))
        return fixed;
    // The save dialog starts with an empty name: the results file last chosen in it is no
    // place to save SQL over by pressing Enter.
    const QString dir = QDir::currentPath();
    return use == FileUse::Load ? w.dialogs.OpenFile(dir, QString())
                                : w.dialogs.SaveFile(dir, QString());
}

// A file that cannot be read or written is the user's to know about: its own
// text goes into the toolkit's error box. Returns whether the work succeeded.
template <typename Work> bool showingFailure(TfmBrindle& w, Work work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        w.dialogs.MessageBox(toolkit::MsgKind::Error, QString::fromUtf8(failure.what()),
                             toolkit::MsgButtons::Ok);
        return false;
    }
}

} // namespace

void TfmBrindle::btLoadSQLClick() {
    if (!bLoggedIn)
        return;
    const std::optional<QString> file = sqlFileFor(*this, FileUse::Load);
    const bool failed = file && !showingFailure(*this, [&] {
                            toolkit::EditorLines(reSQLs).LoadFromFile(*file);
                            SetPanelText(1, QStringLiteral("SQLs Loaded from ") + *file);
                        });
    if (failed)
        return;
    SetTabIndex(2);
    tbTabChange();
}

void TfmBrindle::btSaveSQLClick() {
    if (!bLoggedIn)
        return;
    const std::optional<QString> file = sqlFileFor(*this, FileUse::Save);
    if (!file)
        return;
    showingFailure(*this, [&] {
        toolkit::EditorLines(reSQLs).SaveToFile(*file);
        SetPanelText(1, QStringLiteral("SQLs Saved to ") + *file);
    });
}

void TfmBrindle::tmSaveFileTimer() {
    if (!cbAutoSave->isChecked())
        return;
    const QString autoSaveFile = compose::autoSaveFileName(sTmpDir);
    try {
        toolkit::EditorLines(reSQLs).SaveToFile(autoSaveFile);
        SetPanelText(1, toolkit::formatLongTime(clock.Now().time()) +
                            QStringLiteral(": SQL saved to ") + autoSaveFile);
    } catch (const std::exception&) {
        // The next tick tries again.
    }
}
