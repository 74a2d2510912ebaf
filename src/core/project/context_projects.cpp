/*
 * Turns context paths into the canonical module files their projects list, leaving out the run's
 * own modules and telling each skipped item as a message. For each given path, ResolveContext
 * calls ProjectsOf, which searches a folder, reads a project group or takes the path as a project
 * file. AddModules then reads each project once and adds its modules. A Resolution carries the own
 * set, the projects read, the modules seen and the output through these steps. ModulesBesides
 * filters an already resolved list against the own modules.
 */
#include "core/project/context_projects.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string_view>

#include "core/base/code_page.h"
#include "core/files/file_failure.h"
#include "core/files/file_system.h"
#include "core/files/folder_handle.h"
#include "core/files/path_style.h"
#include "core/project/found_path.h"
#include "core/project/group_file.h"
#include "core/project/project_file.h"

namespace tallowmere {
namespace {

// At least one character must precede the extension, so ".vbp" alone is no project file name.
bool IsProjectFileName(std::string_view name) {
  return name.size() > 4 && UpperCase(name.substr(name.size() - 4)) == ".VBP";
}

// The file's text, or nothing with the system's words for why in cause.
// Only a regular file is opened: a pipe would wait for its writer.
std::optional<std::string> ReadText(const std::string& path, std::string& cause) {
  try {
    return ReadWholeFile(path);
  } catch (const FileFailure& failure) {
    // A FileFailure gives its own cause; any other exception is described through AsFailure, and
    // neither leaves this function.
    cause = failure.Cause();
  } catch (const std::exception& error) {
    cause = AsFailure(error).Description();
  }
  return std::nullopt;
}

// A folder as the entries of a file beside it take it: ending in its
// separator.
std::string FolderOfFile(const std::string& path) {
  std::string folder = FolderOf(path);
  // An empty folder becomes the bare separator; a folder already ending in one is kept as it is.
  if (folder.empty() || !IsSeparator(folder.back())) folder += Separator();
  return folder;
}

std::string Inside(const std::string& folder, const std::string& name) {
  // A folder that already ends in a separator gets no second one; an empty folder still gets one
  // before the name.
  return !folder.empty() && IsSeparator(folder.back()) ? folder + name
                                                       : folder + Separator() + name;
}

// What a context resolution has found so far.
struct Resolution {
  // Canonical paths of the run's own modules; a project entry that resolves to one of them is left
  // out of the context.
  std::set<std::string> own;
  std::set<std::string> projects;  // canonical, each read once
  std::set<std::string> seen;      // module files, canonical
  // What ResolveContext returns: the modules in the order first met, and the messages Say adds.
  ContextModules context;

  void Say(std::string message) { context.messages.push_back(std::move(message)); }
};

// The .vbp files below root, depth first in name order. A folder is entered
// once however many ways lead to it, and never through a link.
void SearchFolder(const std::string& root, std::vector<std::string>& projects,
                  Resolution& resolution) {
  // Canonical paths of the folders already read, so two differently written paths to one folder
  // read it once.
  std::set<std::string> entered;
  std::vector<std::string> folders{root};
  std::vector<FolderEntry> entries;
  while (!folders.empty()) {
    const std::string folder = std::move(folders.back());
    folders.pop_back();
    if (!entered.insert(CanonicalPath(folder)).second) continue;
    if (!ReadFolder(folder, entries)) {
      resolution.Say("context folder skipped, it cannot be read: " + folder);
      continue;
    }
    const bool workingCopy = std::any_of(entries.begin(), entries.end(), [](const FolderEntry& e) {
      return e.name == kLockFileName;
    });
    // A folder that holds an entry named kLockFileName is passed over whole, with no message and
    // without its subfolders.
    if (workingCopy) continue;
    // Sorting by name keeps the order of projects, and with it the order of modules, the same for
    // the same tree.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    std::vector<std::string> below;
    for (const FolderEntry& entry : entries) {
      const std::string path = Inside(folder, entry.name);
      if (entry.folder) {
        below.push_back(path);
      } else if (IsProjectFileName(entry.name)) {
        // A link to a project file is read as the file; one to a folder never.
        if (entry.regular || (entry.link && InspectPath(path).regular)) {
          projects.push_back(path);
        } else if (!entry.link || InspectPath(path).exists) {
          resolution.Say("context project skipped, it is no regular file: " + path);
        }
      }
    }
    // Subfolders go onto the stack reversed, so they come off in name order and the walk is depth
    // first in that order.
    folders.insert(folders.end(), below.rbegin(), below.rend());
  }
}

void AddModules(const std::string& projectFile, Resolution& resolution) {
  std::string cause;
  const std::optional<std::string> text = ReadText(projectFile, cause);
  if (!text) {
    resolution.Say("context project skipped, it cannot be read: " + projectFile + ": " + cause);
    return;
  }
  const std::string folder = FolderOfFile(projectFile);
  ForEachModuleEntry(
      *text,
      [&](const std::string& entry) {
        const std::string path = FindCaseInsensitive(EntryPath(folder, entry));
        // Only an existing regular file gets a canonical path; anything else leaves canonical
        // empty and is told as skipped.
        const std::string canonical = InspectPath(path).regular ? CanonicalPath(path) : "";
        if (canonical.empty()) {
          resolution.Say("context module skipped, it is missing or no regular file: " + entry +
                         " (listed by " + projectFile + ")");
          return;
        }
        // A module of the run's own is dropped silently, and seen keeps a module listed by two
        // projects to one entry, at its first place.
        if (resolution.own.count(canonical) != 0) return;
        if (resolution.seen.insert(canonical).second) {
          resolution.context.modules.push_back(canonical);
        }
      },
      [](std::int64_t) {});
}

// The projects one path of the context stands for.
void ProjectsOf(const std::string& given, std::vector<std::string>& projects,
                Resolution& resolution) {
  const std::string path = FindCaseInsensitive(AbsolutePath(given));
  const FileInfo info = InspectPath(path);
  if (!info.exists) {
    resolution.Say("context skipped, it is not found: " + given);
  } else if (info.folder) {
    SearchFolder(path, projects, resolution);
  } else if (IsGroupFileName(path)) {
    ProjectGroup group = ReadProjectGroup(path);
    // The group's messages follow those already said, in the group's order.
    for (std::string& message : group.messages) resolution.Say(std::move(message));
    projects.insert(projects.end(), group.projects.begin(), group.projects.end());
  } else {
    // Any other existing path is taken as a project file whatever its extension; AddModules tells
    // it if it cannot be read.
    projects.push_back(path);
  }
}

std::set<std::string> CanonicalPaths(std::span<const std::string> paths) {
  std::set<std::string> canonical;
  for (const std::string& path : paths) {
    std::string found = CanonicalPath(path);
    // A path without a canonical form is dropped rather than kept as an empty entry.
    if (!found.empty()) canonical.insert(std::move(found));
  }
  return canonical;
}

}  // namespace

ProjectGroup ReadProjectGroup(const std::string& path) {
  ProjectGroup group;
  group.path = AbsolutePath(path);
  std::string cause;
  const std::optional<std::string> text = ReadText(FindCaseInsensitive(group.path), cause);
  if (!text) {
    group.messages.push_back("cannot read the project group " + group.path + ": " + cause);
    // An unreadable group gives no projects and one message instead of a failure.
    return group;
  }
  const std::string folder = FolderOfFile(group.path);
  std::set<std::string> listed;
  for (const std::string& entry : GroupEntries(*text)) {
    const std::string project = FindCaseInsensitive(EntryPath(folder, entry));
    const std::string canonical = InspectPath(project).regular ? CanonicalPath(project) : "";
    if (canonical.empty()) {
      group.messages.push_back("project not found: " + entry + " (listed by " + group.path + ")");
    } else if (listed.insert(canonical).second) {
      group.projects.push_back(project);
    }
  }
  return group;
}

ContextModules ResolveContext(std::span<const std::string> paths,
                              std::span<const std::string> ownModules) {
  Resolution resolution;
  // Own modules are made canonical once, so AddModules compares them with entries in the same
  // form.
  resolution.own = CanonicalPaths(ownModules);
  for (const std::string& given : paths) {
    std::vector<std::string> projects;
    ProjectsOf(given, projects, resolution);
    for (const std::string& project : projects) {
      const std::string canonical = CanonicalPath(project);
      if (canonical.empty()) {
        resolution.Say("context project skipped, it is not found: " + project);
      } else if (resolution.projects.insert(canonical).second) {
        AddModules(project, resolution);
      }
    }
  }
  return std::move(resolution.context);
}

std::vector<std::string> ModulesBesides(std::span<const std::string> modules,
                                        std::span<const std::string> ownModules) {
  // Only ownModules are made canonical here; modules are compared as given, so they must already
  // be canonical, as ResolveContext's output is.
  const std::set<std::string> own = CanonicalPaths(ownModules);
  std::vector<std::string> besides;
  for (const std::string& module : modules) {
    if (own.count(module) == 0) besides.push_back(module);
  }
  return besides;
}

}  // namespace tallowmere
