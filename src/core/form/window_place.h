#pragma once

#include <map>
#include <string>

namespace tallowmere {

// Where a window of the program stood and how large it was when the user
// last left it, in the units of its toolkit: a view places it there again.
struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlace&) const = default;
};

// The places by the window's name ("Findings", "Review").
using WindowPlaces = std::map<std::string, WindowPlace>;

}  // namespace tallowmere
