// Connects the configuration controls to their handlers.

#include "app/paBrindles.h"

#include <QCheckBox>
#include <QPushButton>

void TfmBrindle::wireConfiguration() {
    connect(bbtGetConfigs, &QPushButton::clicked, this, &TfmBrindle::bbtGetConfigsClick);
    // toggled, not clicked: ticking the box from code reloads the grid too.
    connect(cbAllConfigs, &QCheckBox::toggled, this, &TfmBrindle::cbAllConfigsClick);
    connect(btFindConfig, &QPushButton::clicked, this, &TfmBrindle::btFindConfigClick);
    connect(btLogConfiguration, &QPushButton::clicked, this, &TfmBrindle::btLogConfigurationClick);
    connect(bbtSetBrindles, &QPushButton::clicked, this, &TfmBrindle::bbtSetBrindlesClick);
}
