#pragma once

#include <string>
#include <vector>

namespace tallowmere {

struct Project;

// What the cleaning changed in one module: a unified diff from the user's
// file to its working copy, both named by the path from the folder that
// holds the project and all its modules (ModulesRootOf: "a/Billing/Main.frm",
// "b/Shared/Tools.bas"), written in the user's file's line ends and blind to
// a difference in line ends alone.
struct ModuleDiff {
  std::string module;
  std::string diff;
};

// The diff of every module of the list whose working copy differs from the
// user's file, in the list's order. The user's files are found again through
// the user's project file, as opening found them; a module missing on either
// side is passed over, and so is one another project of a group cleaned
// (its diff is that project's). The files are named by the path from the
// folder pathsFrom when it is given (the one that holds a whole group, so that
// one patch holds every project's).
std::vector<ModuleDiff> ReviewDiff(Project& project, const std::string& pathsFrom = "");

}  // namespace tallowmere
