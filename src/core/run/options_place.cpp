/*
 * Works out where the options file is read and written: beside the program, or in a per-user
 * configuration folder taken from APPDATA, XDG_CONFIG_HOME or HOME. FindOptionsPlaces gathers both
 * places and whether the program folder takes writes, and OptionsPlaces picks a write place and a
 * read place from them. PrepareOptionsFolder is called before a store, to create the user folder
 * when the target lies in it.
 */
#include "core/run/options_place.h"

#include <cstdlib>
#include <exception>
#include <string_view>

#include "core/files/file_system.h"
#include "core/files/path_style.h"

namespace tallowmere {
namespace {

// A separator is added only when folder lacks one at its end, so "a/" and "a" both give
// "a/UserData.txt"; an empty folder gives the separator and then the name.
std::string Join(const std::string& folder, std::string_view name) {
  if (!folder.empty() && IsSeparator(folder.back())) return folder + std::string(name);
  return folder + Separator() + std::string(name);
}

// The folder and each missing one above it. A folder that cannot be made is
// left to the write that needs it to report.
void CreateFolders(const std::string& folder) {
  if (InspectPath(folder).exists) return;
  const std::string parent = FolderOf(folder);
  // Parents are made first, so each CreateFolder finds its parent; the recursion stops when
  // FolderOf gives the folder itself or ".".
  if (parent != folder && parent != ".") CreateFolders(parent);
  try {
    CreateFolder(folder);
  } catch (const std::exception&) {
  }
}

// A relative folder in the environment is ignored, as the XDG rules ask.
bool Absolute(const char* path) { return path != nullptr && IsAbsolutePath(path); }

}  // namespace

std::string OptionsPlaces::InUserFolder() const {
  return userFolder.empty() ? std::string() : Join(userFolder, kOptionsFileName);
}

std::string OptionsPlaces::WritePlace() const {
  // With no user folder there is no other place, so the program's folder is used even when it
  // takes no writes.
  if (programFolderWritable || userFolder.empty()) return besideProgram;
  return InUserFolder();
}

std::string OptionsPlaces::ReadPlace(const std::function<bool(const std::string&)>& exists) const {
  const std::string written = WritePlace();
  if (exists(written)) return written;
  // A file beside the program wins over one in the user folder; an empty place (no user folder) is
  // skipped.
  for (const std::string& place : {besideProgram, InUserFolder()}) {
    if (!place.empty() && exists(place)) return place;
  }
  // With no file anywhere, the write place is given, so a first read and the later store name the
  // same file.
  return written;
}

std::string UserOptionsFolder(const Environment& environment) {
#ifdef _WIN32
  const char* appData = environment("APPDATA");
  if (!Absolute(appData)) return {};
  return Join(appData, "Tallowmere");
#else
  const char* config = environment("XDG_CONFIG_HOME");
  if (Absolute(config)) return Join(config, "tallowmere");
  const char* home = environment("HOME");
  if (!Absolute(home)) return {};
  return Join(Join(home, ".config"), "tallowmere");
#endif
}

OptionsPlaces FindOptionsPlaces(const std::string& programFolder) {
  OptionsPlaces places;
  places.besideProgram = Join(programFolder, kOptionsFileName);
  places.userFolder = UserOptionsFolder([](const char* name) { return std::getenv(name); });
  places.programFolderWritable = FolderTakesWrites(programFolder);
  return places;
}

void PrepareOptionsFolder(const std::string& path) {
  const std::string userFolder = UserOptionsFolder([](const char* name) { return std::getenv(name); });
  // The path's folder must equal the user folder exactly; only that folder and its missing parents
  // are made.
  if (userFolder.empty() || FolderOf(path) != userFolder) return;
  CreateFolders(userFolder);
}

}  // namespace tallowmere
