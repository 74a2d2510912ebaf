#include "core/files/path_style.h"

#include <array>

#include "core/base/code_page.h"

namespace tallowmere {
namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':';
}

// "\\server\share\": the two names and the separator after the share.
std::size_t UncRootLength(std::string_view path) {
  std::size_t at = 2;
  for (int part = 0; part < 2; ++part) {
    while (at < path.size() && !IsSeparator(path[at], PathStyle::kWindows)) ++at;
    if (at < path.size()) ++at;
  }
  return at;
}

}  // namespace

char Separator(PathStyle style) { return style == PathStyle::kWindows ? '\\' : '/'; }

bool IsSeparator(char c, PathStyle style) {
  return c == '/' || (style == PathStyle::kWindows && c == '\\');
}

std::size_t LastSeparator(std::string_view path, PathStyle style) {
  return path.find_last_of(style == PathStyle::kWindows ? std::string_view("\\/") : "/");
}

std::size_t RootLength(std::string_view path, PathStyle style) {
  if (style == PathStyle::kPosix) return !path.empty() && path[0] == '/' ? 1 : 0;
  if (HasDrive(path)) return path.size() > 2 && IsSeparator(path[2], style) ? 3 : 2;
  if (path.size() >= 2 && IsSeparator(path[0], style) && IsSeparator(path[1], style)) {
    return UncRootLength(path);
  }
  return !path.empty() && IsSeparator(path[0], style) ? 1 : 0;
}

bool IsAbsolutePath(std::string_view path, PathStyle style) {
  if (style == PathStyle::kPosix) return !path.empty() && path[0] == '/';
  // "C:x" is relative to the drive's current folder, "\x" to the current drive.
  if (HasDrive(path)) return path.size() > 2 && IsSeparator(path[2], style);
  return path.size() >= 2 && IsSeparator(path[0], style) && IsSeparator(path[1], style);
}

std::string FolderOf(std::string_view path, PathStyle style) {
  std::size_t slash = LastSeparator(path, style);
  if (slash == std::string_view::npos) return ".";
  std::size_t root = RootLength(path, style);
  if (slash + 1 <= root) return std::string(path.substr(0, root));
  return std::string(path.substr(0, slash));
}

std::string NameOf(std::string_view path, PathStyle style) {
  std::size_t slash = LastSeparator(path, style);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string EntryPath(std::string_view projectFolder, std::string_view entry, PathStyle style) {
  std::string path(entry);
  for (char& c : path) {
    if (c == '\\' || c == '/') c = Separator(style);
  }
  if (IsAbsolutePath(path, style)) return path;
  if (style == PathStyle::kWindows && RootLength(path, style) == 1) {
    // The drive, or "\\server\share", without its closing separator.
    std::size_t drive = HasDrive(projectFolder) ? 2 : RootLength(projectFolder, style);
    if (drive > 2 && IsSeparator(projectFolder[drive - 1], style)) --drive;
    return std::string(projectFolder.substr(0, drive)) + path;
  }
  return std::string(projectFolder) + path;
}

bool IsReservedName(std::string_view name, PathStyle style) {
  if (style != PathStyle::kWindows || name.empty()) return false;
  if (name.back() == '.' || name.back() == ' ') return name != "." && name != "..";
  if (name.find(':') != std::string_view::npos) return true;
  // The device is the part before the first dot, blanks before the dot aside.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  const std::string upper = UpperCase(stem);
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kDevices) {
    if (upper == device) return true;
  }
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace tallowmere
