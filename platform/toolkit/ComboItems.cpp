#include "platform/toolkit/ComboItems.h"

#include <QComboBox>

namespace toolkit {

void addComboItem(QComboBox* combo, const QString& item) {
    const QString shown = combo->currentText();
    // The first item added to an empty list would otherwise become the chosen one.
    const int chosen = combo->currentIndex();
    combo->addItem(item);
    combo->setCurrentIndex(chosen);
    combo->setEditText(shown);
}

void clearComboItems(QComboBox* combo) {
    setComboItems(combo, {});
}

void setComboItems(QComboBox* combo, const QStringList& items) {
    const QString shown = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

bool comboHolds(const QComboBox* combo, const QString& item) {
    return combo->findText(item, Qt::MatchFixedString) >= 0;
}

} // namespace toolkit
