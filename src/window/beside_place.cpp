/*
 * Computes the top-left point for a window beside another inside the screen's available area;
 * QRect's right and bottom are inclusive, hence the +1s.
 */
#include "window/beside_place.h"

#include <algorithm>

namespace tallowmere {

QPoint BesidePlace(const QRect& other, const QSize& size, const QRect& room) {
  constexpr int kGap = 8;
  const int right = other.right() + 1 + kGap;
  const int left = other.left() - kGap - size.width();
  const int top =
      std::clamp(other.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  if (right + size.width() <= room.right() + 1) return {right, top};
  if (left >= room.left()) return {left, top};
  const bool rightRoomier = room.right() - other.right() >= other.left() - room.left();
  const int edge = rightRoomier ? room.right() + 1 - size.width() : room.left();
  return {std::max(room.left(), edge), top};
}

}  // namespace tallowmere
