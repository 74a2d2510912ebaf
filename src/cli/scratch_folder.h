#pragma once

#include <string>

namespace tallowmere {

// A new empty folder in the system's temporary folder, removed with what it
// holds when this goes: where a check makes its working copy, so that it
// writes nothing beside the project. Empty Path() when none could be made.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // UTF-8, as the engine takes paths on either system.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tallowmere
