// Connects the SQL file and template controls to their handlers.

#include "app/paBrindles.h"

#include <QPushButton>
#include <QTimer>

// Qt's connect adds a new connection on every call, so calling this more than once would make each
// press run its handler that many times.
void TfmBrindle::wireSqlFiles() {
    connect(bbtLoadTemplates, &QPushButton::clicked, this, &TfmBrindle::bbtLoadTemplatesClick);
    connect(btSaveToTemplate, &QPushButton::clicked, this, &TfmBrindle::btSaveToTemplateClick);
    connect(btReplaceTmpl, &QPushButton::clicked, this, &TfmBrindle::btReplaceTmplClick);
    connect(btLoadSQL, &QPushButton::clicked, this, &TfmBrindle::btLoadSQLClick);
    connect(btSaveSQL, &QPushButton::clicked, this, &TfmBrindle::btSaveSQLClick);
    // Every timeout calls the auto-save handler, which returns at once unless the auto-save box is
    // checked.
    connect(tmSaveFile, &QTimer::timeout, this, &TfmBrindle::tmSaveFileTimer);
}
