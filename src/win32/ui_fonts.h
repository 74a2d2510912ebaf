#pragma once

#include <windows.h>

namespace tallowmere {

// The system's message font at dpi, or its fixed-pitch kin for code, for
// the windows beside the main one.
HFONT UiFont(UINT dpi, bool fixed);

}  // namespace tallowmere
