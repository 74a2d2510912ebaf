#pragma once

#include <string>

class QWidget;

namespace tallowmere {

class FrmTallowmere;

// A window beside the main one opens where the user left it last: the model
// keeps its place by name, stored with the options (window_places.h).

// Puts window where the model kept it; false when it kept nothing, or a
// place on no screen there is now.
bool RestorePlace(QWidget& window, const FrmTallowmere& w, const std::string& name);
// The model keeps where window stands now.
void KeepPlace(const QWidget& window, FrmTallowmere& w, const std::string& name);

}  // namespace tallowmere
