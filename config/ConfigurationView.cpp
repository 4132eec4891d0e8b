// Reading the server's configuration into the Configurations tab, switching
// between the monitoring group and the full configuration, and finding a
// parameter by name.

#include "app/RunGuard.h"
#include "app/paBrindles.h"
#include "config/ConfigurationGrid.h"
#include "config/ConfigurationQuery.h"
#include "config/ConfigurationSearch.h"
#include "platform/toolkit/StringGridView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

void showConfigurationsTab(TfmBrindle& w) {
    w.SetTabIndex(0);
    w.tbTabChange();
}

} // namespace

bool TfmBrindle::LoadConfigurations() {
    if (!bLoggedIn)
        return false;
    QString failure;
    {
        const RunGuard running(bRunning);
        try {
            showConfigurationsTab(*this);
            qryDynamic.Close();
            qryDynamic.SetSQL(config::configurationQueryLines(cbAllConfigs->isChecked()));
            qryDynamic.Open();
            config::fillConfigurationGrid(qryDynamic, sgMonOptions->grid());
            if (cbFullLogging->isChecked())
                LogStatement(qryDynamic.CommandText() + QStringLiteral("\r\n"));
            return true;
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    // The load is over before the box opens, so what its pump runs may use the query.
    dialogs.MessageBox(toolkit::MsgKind::Error, QStringLiteral("Oups... ") + failure,
                       toolkit::MsgButtons::Ok);
    return false;
}

void TfmBrindle::bbtGetConfigsClick() {
    if (!bLoggedIn || bRunning)
        return;
    const bool loaded = LoadConfigurations();
    showConfigurationsTab(*this);
    if (loaded)
        SetPanelText(1, QStringLiteral("Configurations retrieved."));
}

void TfmBrindle::cbAllConfigsClick() {
    // Without a connection the press does nothing: the next reload takes the new scope.
    bbtGetConfigs->click();
}

void TfmBrindle::btFindConfigClick() {
    bAbort = false;
    if (edFindConfig->text().isEmpty())
        return;
    toolkit::StringGrid& grid = sgMonOptions->grid();
    const std::optional<int> hit =
        config::findConfiguration(grid, edFindConfig->text(), [this](int row) {
            SetPanelText(0, QStringLiteral("Searched row [%1]").arg(row));
        });
    if (hit) {
        grid.SetCurrent(config::kNameCol, *hit);
        return;
    }
    grid.SetRow(1);
    SetPanelText(0, QStringLiteral("Search Done"));
}
