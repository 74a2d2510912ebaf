/*
 * Keeps the size and place of the side windows in a text file beside the options file.
 * WindowPlacesText writes one "Name=left,top,width,height" line per window, and ParseWindowPlaces
 * reads such lines back, skipping any line it cannot use. GetWindowPlaces at load and
 * SaveWindowPlaces at unload move these places between that file and the model, each inside
 * w.Guard.
 */
#include "window/window_places.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "core/base/byte_order_mark.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// "left,top,width,height", four whole numbers and nothing else, with a size.
std::optional<WindowPlace> ParsePlace(std::string_view text) {
  WindowPlace place;
  // Filled in file order. The first three numbers end at a comma; the fourth takes the rest of the
  // text.
  int* parts[] = {&place.left, &place.top, &place.width, &place.height};
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    const std::size_t comma = i + 1 < std::size(parts) ? text.find(',') : text.size();
    // Too few commas: for "1,2,3" the third number finds no comma, so the line is refused.
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view number = text.substr(0, comma);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), *parts[i]);
    // Trailing text fails here. In "1,2,3,4,5" the last part "4,5" stops parsing at the comma.
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
      return std::nullopt;
    }
    // For the last part, comma equals the text size, so min keeps the cut in range.
    text.remove_prefix(std::min(text.size(), comma + 1));
  }
  // Left and top may be zero or negative; a width or height of zero or less refuses the line.
  if (place.width <= 0 || place.height <= 0) return std::nullopt;
  return place;
}

}  // namespace

std::string WindowPlacesPath(const std::string& userDataPath) {
  return BesideFile(userDataPath, kWindowPlacesFileName);
}

std::string WindowPlacesText(const WindowPlaces& places) {
  std::string text;
  for (const auto& [name, place] : places) {
    text.append(name).append("=").append(std::to_string(place.left)).append(",");
    text.append(std::to_string(place.top)).append(",").append(std::to_string(place.width));
    text.append(",").append(std::to_string(place.height)).append(kLineBreak);
  }
  return text;
}

WindowPlaces ParseWindowPlaces(std::string_view text) {
  WindowPlaces places;
  LineSource lines(WithoutByteOrderMark(text));
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    const std::size_t equals = line.find('=');
    // Lines with no '=' or an empty name are skipped. When a name repeats, the later valid line
    // wins.
    if (equals == std::string_view::npos || equals == 0) continue;
    if (auto place = ParsePlace(line.substr(equals + 1))) {
      places[std::string(line.substr(0, equals))] = *place;
    }
  }
  return places;
}

void GetWindowPlaces(FrmTallowmere& w) {
  w.Guard("GetWindowPlaces", [&] {
    const std::string path = WindowPlacesPath(w.state.UserDataPath);
    // No file, or something other than a regular file, leaves the model's places unchanged.
    if (!InspectPath(path).regular) return;
    w.windowPlaces = ParseWindowPlaces(ReadWholeFile(path));
  });
}

// Through the engine's file layer, as the options file: a crash never
// leaves the file half written.
void SaveWindowPlaces(FrmTallowmere& w) {
  w.Guard("SaveWindowPlaces", [&] {
    const std::string path = WindowPlacesPath(w.state.UserDataPath);
    // A file that already exists is rewritten even when no places are known, which empties it.
    if (w.windowPlaces.empty() && !InspectPath(path).exists) return;
    ReplaceWholeFile(path, WindowPlacesText(w.windowPlaces));
  });
}

}  // namespace tallowmere
