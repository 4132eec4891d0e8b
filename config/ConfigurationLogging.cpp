// Copying the server's configuration, freshly read, into the Log tab.

#include "app/LogEntry.h"
#include "app/paBrindles.h"
#include "config/ConfigurationGrid.h"
#include "platform/toolkit/EditorLines.h"
#include "platform/toolkit/StringGridView.h"

void TfmBrindle::btLogConfigurationClick() {
    if (!bLoggedIn || bRunning)
        return;
    // A failed load has shown its error; the log still records what the grid holds.
    LoadConfigurations();
    LogStatement(QStringLiteral("Logging Current Configuration"));
    toolkit::EditorLines log(reLog);
    for (const QString& line : config::configurationLogLines(sgMonOptions->grid()))
        log.Add(line);
    log.Add(app::kSeparatorLine);
    SetPanelText(1, QStringLiteral("Configurations Logged to the LOG Tab."));
}
