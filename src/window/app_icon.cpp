/*
 * Paints the program's icon with QPainter into transparent pixmaps at five sizes and gathers them
 * in one QIcon.
 */
#include "window/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace tallowmere {

// A page of code with a broom sweeping its last lines away, on a 32-unit grid.
QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on the 32-unit grid: at 16 pixels each unit is half a pixel, at 64
    // it is two.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(0, 0, 192), 1.6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 1.5, 19, 25), 2, 2);
    p.setPen(QPen(QColor(0, 0, 192), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(17, 7));
    p.drawLine(QPointF(9, 11), QPointF(18, 11));
    p.drawLine(QPointF(9, 15), QPointF(15, 15));
    // The brown handle first, then the yellow head as a four-cornered polygon at its lower end.
    p.setPen(QPen(QColor(128, 72, 16), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 10), QPointF(20, 23));
    p.setPen(QPen(QColor(160, 96, 0), 1));
    p.setBrush(QColor(255, 192, 0));
    p.drawPolygon(QPolygonF({QPointF(16, 20), QPointF(24, 26), QPointF(20, 31), QPointF(9, 29)}));
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace tallowmere
