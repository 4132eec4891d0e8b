/*
 * Draws a label's text inside its sunken frame, centred when it fits and left-aligned otherwise,
 * clipped to the margins.
 */
#include "platform/toolkit/StatusPanel.h"

#include <QPainter>
#include <QStyle>

namespace toolkit {

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void StatusPanel::paintEvent(QPaintEvent* event) {
    // QFrame's handler draws only the frame; the text is drawn below instead of by QLabel.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const bool fits = fontMetrics().horizontalAdvance(text()) <= area.width();
    painter.setClipRect(area);
    style()->drawItemText(&painter, area, fits ? alignment() : Qt::AlignLeft | Qt::AlignVCenter,
                          palette(), isEnabled(), text(), foregroundRole());
}

} // namespace toolkit
