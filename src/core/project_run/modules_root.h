#pragma once

#include <span>
#include <string>

namespace tallowmere {

struct Project;

// The nearest folder that holds the project file and every module it lists:
// the project's folder when they all lie inside it, else the folder the
// module furthest up ("..\..\src\Socket.cls") shares with it. Diffs and SARIF
// logs name each module from here, so that patch -p1 or git apply run here,
// and a code-scanning service rooted here, find every file.
struct ModulesRoot {
  std::string folder;  // as the project's folder is written, ending in its separator
  // How many folders above the project's folder it stands.
  int levelsUp = 0;
  // The path from folder to the project's folder, with "/" and a final "/",
  // empty when they are one.
  std::string projectFolderPath;
};

ModulesRoot ModulesRootOf(const Project& project);

// The module's file from the root, with "/" ("Billing/Forms/Main.frm",
// "Shared/Tools.bas"); a module on another drive or share, which no folder
// holds together with the project, keeps its whole path.
std::string PathFromRoot(const Project& project, const ModulesRoot& root, const std::string& row);

// The nearest folder that holds every one of folders (each written as the
// project's folder is, ending in its separator), as the first is written:
// a group's root, from the group file's folder and its projects' roots. The
// first folder when they stand on different drives or shares.
std::string FolderHoldingAll(std::span<const std::string> folders);

}  // namespace tallowmere
