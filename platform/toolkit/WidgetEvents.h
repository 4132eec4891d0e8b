#pragma once

#include <QChar>
#include <functional>

class QWidget;

// Events that Qt's widgets do not offer as signals, turned into calls. The
// watcher lives as long as the watched widget.
namespace toolkit {

// Runs handler on every double click in target (for an editable combo box,
// pass its line edit, which receives the mouse).
void onDoubleClick(QWidget* target, std::function<void()> handler);

// Runs handler with each character typed in target, before target sees the
// key; the key then reaches target unchanged. The Delete key types DEL (127).
void onKeyChar(QWidget* target, std::function<void(QChar)> handler);

} // namespace toolkit
