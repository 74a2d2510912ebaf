#pragma once

#include <functional>
#include <string>

namespace tallowmere {

inline constexpr const char* kOptionsFileName = "UserData.txt";

// The two places the options file may lie: beside the program, for a copy
// run from a folder of its own, and in the user's configuration folder, for
// a program installed where the user cannot write.
struct OptionsPlaces {
  std::string besideProgram;
  std::string userFolder;  // the folder; the file is kOptionsFileName in it
  bool programFolderWritable = false;

  std::string InUserFolder() const;
  // Where the options are stored: beside the program while its folder
  // takes writes, in the user's folder otherwise.
  std::string WritePlace() const;
  // Where they are read: where they would be stored, when a file is there;
  // otherwise beside the program and then in the user's folder, the first
  // that holds one (a copy moved to a folder it cannot write keeps its
  // options). Gives the write place when neither does.
  std::string ReadPlace(const std::function<bool(const std::string&)>& exists) const;
};

using Environment = std::function<const char*(const char* name)>;

// The user's configuration folder for this program: $XDG_CONFIG_HOME or
// ~/.config, then "tallowmere" (%APPDATA%\Tallowmere on Windows). A
// relative XDG_CONFIG_HOME is ignored, as the XDG rules ask. Empty when
// neither variable gives a folder.
std::string UserOptionsFolder(const Environment& environment);

// The places for a program in programFolder, looked up on this machine.
OptionsPlaces FindOptionsPlaces(const std::string& programFolder);

// Before storing at path: makes the user's configuration folder when path
// lies in it and it is missing. Any other folder stays as it is, so that
// storing reports it missing.
void PrepareOptionsFolder(const std::string& path);

}  // namespace tallowmere
