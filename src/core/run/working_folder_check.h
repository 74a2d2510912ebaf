#pragma once

#include <string>

namespace tallowmere {

// Why folder cannot be the working folder of the project at projectPath, or
// empty when it can. A working copy's files are rewritten by every run, so
// the folder must be neither the project's own folder nor a folder that
// holds any of the files the project lists. Reads the project file only.
std::string WorkingFolderConflict(const std::string& projectPath, const std::string& folder);

}  // namespace tallowmere
