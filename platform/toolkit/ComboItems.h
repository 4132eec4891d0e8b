#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The item list of an editable combo box as the window uses it: adding to or
// emptying the list never changes the text the box shows, and no item becomes
// the chosen one by being added.
namespace toolkit {

void addComboItem(QComboBox* combo, const QString& item);
void clearComboItems(QComboBox* combo);
void setComboItems(QComboBox* combo, const QStringList& items);

// Item lookups ignore letter case and match whole texts.
bool comboHolds(const QComboBox* combo, const QString& item);

} // namespace toolkit
