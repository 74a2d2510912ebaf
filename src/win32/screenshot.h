#pragma once

#include <windows.h>

#include <string>

namespace tallowmere {

// Saves a picture of the whole window, frame and menu included, as the
// screen shows it, as a 24-bit BMP file at path (UTF-8). False when it could
// not be made or written.
bool SaveWindowPicture(HWND window, const std::string& path);

}  // namespace tallowmere
