/*
 * Stores and restores a secondary window's geometry in the model's windowPlaces map, keyed by
 * name. KeepPlace overwrites any earlier entry under that name.
 */
#include "window/kept_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/form/frm_tallowmere.h"

namespace tallowmere {

bool RestorePlace(QWidget& window, const FrmTallowmere& w, const std::string& name) {
  const auto kept = w.windowPlaces.find(name);
  if (kept == w.windowPlaces.end()) return false;
  const WindowPlace& place = kept->second;
  const QRect rect(place.left, place.top, place.width, place.height);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // A place that lies off every screen is refused, and the window stays where it was. With no
  // primary screen, the kept place is used as it is.
  if (screen != nullptr && !screen->virtualGeometry().intersects(rect)) return false;
  window.setGeometry(rect);
  return true;
}

void KeepPlace(const QWidget& window, FrmTallowmere& w, const std::string& name) {
  const QRect shown = window.geometry();
  w.windowPlaces[name] = {shown.x(), shown.y(), shown.width(), shown.height()};
}

}  // namespace tallowmere
