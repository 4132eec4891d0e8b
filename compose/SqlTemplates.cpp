// Keeping whole SQL windows in the template file beside the program: append
// the window as a commented-out block, load the file back, or replace it.
// Each press looks the file name up afresh; every failure is dropped without
// a word, as these are quick conveniences beside the typed SQL.

#include "app/paBrindles.h"
#include "compose/SqlFiles.h"
#include "compose/Templates.h"
#include "platform/toolkit/EditorLines.h"

#include <QFileInfo>

void TfmBrindle::bbtLoadTemplatesClick() {
    const QString templateFile = compose::userTemplateFile(sProgramFile);
    if (!QFileInfo::exists(templateFile))
        return;
    try {
        toolkit::EditorLines(reSQLs).LoadFromFile(templateFile);
        SetPanelText(1, QStringLiteral("Templates Loaded (") + templateFile + u')');
    } catch (const std::exception&) {
    }
}

void TfmBrindle::btSaveToTemplateClick() {
    const toolkit::EditorLines editor(reSQLs);
    if (editor.Count() == 0)
        return;
    const QString templateFile = compose::userTemplateFile(sProgramFile);
    try {
        compose::appendTemplateBlock(templateFile, editor.Lines());
        SetPanelText(1, QStringLiteral("Query Appended to Templates (") + templateFile + u')');
    } catch (const std::exception&) {
    }
}

void TfmBrindle::btReplaceTmplClick() {
    const QString templateFile = compose::userTemplateFile(sProgramFile);
    // Only Append starts a template file.
    if (!QFileInfo::exists(templateFile))
        return;
    try {
        toolkit::EditorLines(reSQLs).SaveToFile(templateFile);
        SetPanelText(1, QStringLiteral("Templates Replaced (") + templateFile + u')');
    } catch (const std::exception&) {
    }
}
