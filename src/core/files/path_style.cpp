/*
 * Parses and rebuilds path text in both the POSIX and the Windows style as pure string work, with
 * no file system call. RootLength is the base the rest stands on: Split uses it to cut a path into
 * a root and names, and it resolves "." and ".." as text. LexicalNormal and RelativePath rebuild
 * paths from that split, and FolderOf and EntryPath use RootLength to keep a root whole. The
 * Windows style takes both "\" and "/" as separators and compares names without regard to ASCII
 * case.
 */
#include "core/files/path_style.h"

#include <array>
#include <vector>

#include "core/base/code_page.h"

namespace tallowmere {
namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':';
}

// "\\server\share\": the two names and the separator after the share.
std::size_t UncRootLength(std::string_view path) {
  // Starts past the two leading separators, then skips the server name and then the share name,
  // each with the one separator after it if there is one. For "\\srv\sh\x", at stops at 5 and
  // moves to 6, then stops at 8 and moves to 9, so the root is "\\srv\sh\". A path that ends
  // inside the share name gives its whole length.
  std::size_t at = 2;
  for (int part = 0; part < 2; ++part) {
    while (at < path.size() && !IsSeparator(path[at], PathStyle::kWindows)) ++at;
    if (at < path.size()) ++at;
  }
  return at;
}

struct SplitPath {
  std::string root;
  // These are views into the text given to Split, so a SplitPath must not outlive that text; only
  // root is a copy.
  std::vector<std::string_view> names;
};

SplitPath Split(std::string_view path, PathStyle style) {
  SplitPath split;
  const std::size_t rootLength = RootLength(path, style);
  split.root = std::string(path.substr(0, rootLength));
  for (char& c : split.root) {
    if (IsSeparator(c, style)) c = Separator(style);
  }
  std::size_t at = rootLength;
  while (at < path.size()) {
    std::size_t end = at;
    while (end < path.size() && !IsSeparator(path[end], style)) ++end;
    const std::string_view name = path.substr(at, end - at);
    // A ".." removes the name before it. With no name left, it is dropped under a root and kept in
    // a relative path, and a later ".." never pops a kept one. Relative "a/../../b" keeps "..",
    // "b"; "/../b" keeps only "b".
    if (name == "..") {
      if (!split.names.empty() && split.names.back() != "..") {
        split.names.pop_back();
      } else if (split.root.empty()) {
        split.names.push_back(name);
      }
    } else if (!name.empty() && name != ".") {
      split.names.push_back(name);
    }
    at = end + 1;
  }
  return split;
}

std::string Joined(const std::string& root, const std::vector<std::string_view>& names,
                   std::size_t from, char separator) {
  std::string path = root;
  for (std::size_t i = from; i < names.size(); ++i) {
    // Separators go only between names, because the root brings its own: root "C:\" with "a" and
    // "b" gives "C:\a\b".
    if (i > from) path += separator;
    path += names[i];
  }
  return path;
}

bool SameName(std::string_view a, std::string_view b, PathStyle style) {
  if (style == PathStyle::kPosix) return a == b;
  // Only ASCII letters are folded; every other byte must match exactly.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// "/" between names, as the Windows style also reads them.
std::string Generic(std::string path, PathStyle style) {
  if (style == PathStyle::kWindows) {
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
  }
  return path;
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
  // With a drive, the root is "C:\" when a separator follows and just "C:" otherwise. Two leading
  // separators start a share root, and a single one gives 1.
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
  // The last separator belongs to the root, as in "/a" or "C:\a", so the root itself is the
  // folder: "C:\a" gives slash 2, root 3 and "C:\". "a/b" gives "a".
  if (slash + 1 <= root) return std::string(path.substr(0, root));
  return std::string(path.substr(0, slash));
}

std::string NameOf(std::string_view path, PathStyle style) {
  std::size_t slash = LastSeparator(path, style);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string BesideFile(std::string_view path, std::string_view name, PathStyle style) {
  const std::size_t slash = LastSeparator(path, style);
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  return std::string(path.substr(0, nameStart)).append(name);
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
  // A trailing dot or blank is reserved, but "." and ".." are the folder names themselves.
  if (name.back() == '.' || name.back() == ' ') return name != "." && name != "..";
  if (name.find(':') != std::string_view::npos) return true;
  // The device is the part before the first dot, blanks before the dot aside.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  // "nul .txt" gives "NUL" and is reserved, while "COM0" and "COM10" fail the test below.
  const std::string upper = UpperCase(stem);
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kDevices) {
    if (upper == device) return true;
  }
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

std::string LexicalNormal(std::string_view path, PathStyle style) {
  const SplitPath split = Split(path, style);
  const std::string normal = Joined(split.root, split.names, 0, Separator(style));
  return normal.empty() ? "." : normal;
}

std::string RelativePath(std::string_view base, std::string_view path, PathStyle style) {
  const SplitPath from = Split(base, style);
  const SplitPath to = Split(path, style);
  // Different roots (another drive or share, or one path relative) have no common walk, so path is
  // given normalised with "/".
  if (!SameName(from.root, to.root, style)) return Generic(LexicalNormal(path, style), style);
  std::size_t common = 0;
  while (common < from.names.size() && common < to.names.size() &&
         SameName(from.names[common], to.names[common], style)) {
    ++common;
  }
  std::string relative;
  // Adds one ".." for each base name past the common part: base "/p/a" and path "/p/b/c" share "p"
  // and give "../b/c". When path is a prefix of base, the trailing "/" is cut, so "/p" from "/p/a"
  // gives "..".
  for (std::size_t i = common; i < from.names.size(); ++i) relative += "../";
  relative += Joined("", to.names, common, '/');
  if (relative.empty()) return ".";
  if (relative.back() == '/') relative.pop_back();
  return relative;
}

}  // namespace tallowmere
