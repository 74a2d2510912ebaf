#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tallowmere {

// Where a window of the given size goes beside another, within the screen's
// room: to its right, else to its left, with a small gap, tops aligned; when
// neither side has room, against the screen's edge on the roomier side, so
// that it covers as little of the other as it can.
QPoint BesidePlace(const QRect& other, const QSize& size, const QRect& room);

}  // namespace tallowmere
