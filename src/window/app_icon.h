#pragma once

#include <QIcon>

namespace tallowmere {

// The program's icon, drawn at the sizes a desktop asks for.
QIcon AppIcon();

}  // namespace tallowmere
