#pragma once

#include <string>
#include <string_view>

#include "core/form/window_place.h"

namespace tallowmere {

class FrmTallowmere;

// The size and place of the windows beside the main one, kept from one use
// to the next in a small text file of their own beside the options file,
// one "Name=left,top,width,height" line each with a CRLF:
//
//   Findings=620,80,900,760
//
// A line that is not four whole numbers, or gives no size, is passed over.
inline constexpr const char* kWindowPlacesFileName = "WindowPlaces.txt";

std::string WindowPlacesPath(const std::string& userDataPath);
std::string WindowPlacesText(const WindowPlaces& places);
WindowPlaces ParseWindowPlaces(std::string_view text);

// At load: the model's places from the file beside w.state.UserDataPath.
void GetWindowPlaces(FrmTallowmere& w);
// At unload: the places written beside it; none known, no file.
void SaveWindowPlaces(FrmTallowmere& w);

}  // namespace tallowmere
