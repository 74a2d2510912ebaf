#pragma once

#include <string>
#include <vector>

namespace tallowmere::floor {

// The module entries of a project file, in file order: the values of its
// Form=, PropertyPage=, Designer= and UserControl= lines and the file part of
// its Module= and Class= lines.
std::vector<std::string> ProjectModules(const std::string& projectFile);

// An entry's file: backslashes become slashes, relative to the project folder
// (which ends in a slash or not).
std::string EntryPath(const std::string& projectFolder, const std::string& entry);
std::string BareName(const std::string& entry);

}  // namespace tallowmere::floor
