/*
 * Draws the sort-button icons in code. sortPicture paints three bars and a pair of arrows on a
 * 16-unit canvas scaled to the pixmap, and pictureIcon puts 16-pixel and 32-pixel versions into
 * one QIcon, so the icon has a pixmap for either size. The two public pictures differ only in
 * their bar colours.
 */
#include "catalogue/SortButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace catalogue {

namespace {

const QColor kArrowColour(0x1f, 0x3a, 0x93);

// Draws on a 16 by 16 grid, scaled to the pixmap's size.
QPixmap sortPicture(int size, const QColor& upperRows, const QColor& lowerRows) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 32 the scale is 2, so the 16-unit coordinates fill the whole pixmap.
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(Qt::NoPen);
    // Three rows, each longer than the one above: the list in order.
    const QRectF rows[] = {{1, 3, 4, 2}, {1, 7, 6, 2}, {1, 11, 8, 2}};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(i < 2 ? upperRows : lowerRows);
        painter.drawRect(rows[i]);
    }
    QPainterPath arrows;
    arrows.addPolygon(QPolygonF({{10.5, 6.5}, {12.5, 2}, {14.5, 6.5}}));
    arrows.addPolygon(QPolygonF({{10.5, 9.5}, {14.5, 9.5}, {12.5, 14}}));
    painter.setBrush(kArrowColour);
    painter.drawPath(arrows);
    painter.setPen(QPen(kArrowColour, 1));
    // The stem runs from inside the upper arrow to inside the lower one and joins them.
    painter.drawLine(QPointF(12.5, 5), QPointF(12.5, 11));
    return picture;
}

QIcon pictureIcon(const QColor& upperRows, const QColor& lowerRows) {
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(sortPicture(size, upperRows, lowerRows));
    return icon;
}

} // namespace

QIcon sortByColumnPicture() {
    const QColor rows(0x60, 0x60, 0x60);
    return pictureIcon(rows, rows);
}

QIcon groupByValuePicture() {
    return pictureIcon(QColor(0x2e, 0x8b, 0x57), QColor(0xc0, 0x39, 0x2b));
}

} // namespace catalogue
