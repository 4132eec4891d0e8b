// The monitoring requirements: filled once as the window is created, and shown
// for the table the user picks.

#include "app/paBrindles.h"
#include "config/MonRequirements.h"

#include <QLabel>

void TfmBrindle::InitMonRequirements() {
    slMonRequirements.Lines = config::monRequirementLines();
}

void TfmBrindle::ShowRequiredConfs(const QString& tableName) {
    if (!bLoggedIn)
        return;
    stConfRequired->setText(config::requiredConfsText(slMonRequirements.Lines, tableName));
}
