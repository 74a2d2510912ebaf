#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/project/keep_list.h"

namespace tallowmere {

// The keep list of --keep FILE, read before anything is opened; nothing,
// with the reason on err, when the file cannot be read or holds a line that
// is no name. The window reads it through the same ReadKeepListFile.
std::optional<KeepList> ReadKeepFile(const std::string& path, std::FILE* err);
// The keep list of --keep FILE, or an empty one when path is empty.
std::optional<KeepList> KeepListOf(const std::string& path, std::FILE* err);

}  // namespace tallowmere
