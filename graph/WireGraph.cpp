// Connects the graph button and the chart's "Display" button to their handlers.

#include "app/paBrindles.h"

#include <QPushButton>
#include <QToolButton>

void TfmBrindle::wireGraph() {
    connect(sbGraph, &QToolButton::clicked, this, &TfmBrindle::sbGraphClick);
    connect(btSetGraph, &QPushButton::clicked, this, &TfmBrindle::btSetGraphClick);
}
