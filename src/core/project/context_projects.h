#pragma once

#include <span>
#include <string>
#include <vector>

namespace tallowmere {

// Project groups and context projects as the file system holds them: which
// projects a group lists, and which module files other projects hold, whose
// lines a run counts as uses of its Public declarations. Nothing here
// follows a link to a folder, waits on a pipe or reads a file twice.

// A project group file (.vbg) read: the projects it lists, each a full path
// found in any letter case, each once (the startup project is listed again
// by some tools), in the file's order; and what could not be read, one
// message each: the group file itself, a project it lists that is missing
// or no regular file.
struct ProjectGroup {
  std::string path;  // the group file as given, made full
  std::vector<std::string> projects;
  std::vector<std::string> messages;
};
ProjectGroup ReadProjectGroup(const std::string& path);

// The module files of the context's projects: each path a .vbp, a .vbg (its
// projects) or a folder searched below for .vbp files. A folder's search
// follows no link to a folder, passes over working copies (a folder with
// the tool's lock file, whose copies would count the project's own uses
// twice) and names each folder it cannot read. Every module file is given
// once, by its canonical path, however many projects list it; the module
// files of ownModules (the project's own, any spelling of their paths) are
// left out, or the project's own uses of a Public declaration would count
// as another module's. A project or module that cannot be read is named in
// a message and passed over.
struct ContextModules {
  std::vector<std::string> modules;  // canonical paths
  std::vector<std::string> messages;
};
ContextModules ResolveContext(std::span<const std::string> paths,
                              std::span<const std::string> ownModules = {});

// modules (canonical paths, as ResolveContext gives them) without the files
// of ownModules: the context of one project of a group whose context was
// resolved once for all of them.
std::vector<std::string> ModulesBesides(std::span<const std::string> modules,
                                        std::span<const std::string> ownModules);

}  // namespace tallowmere
