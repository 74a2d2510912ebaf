#pragma once

#include <map>
#include <string>
#include <vector>

namespace tallowmere {

struct Project;

// What the projects of a group share: the modules cleaned so far, each by
// its user's file (canonical path) with its cleaned working file and the
// project that cleaned it. A group is cleaned one project after the other;
// a module a later project lists again takes the cleaned copy instead of
// being judged a second time.
struct CleanedModules {
  struct Cleaned {
    std::string workingFile;
    std::string project;  // that project's file
  };
  std::map<std::string, Cleaned> byUserFile;
};

// The user's files of a project's modules, as opening found them: what its
// context leaves out.
std::vector<std::string> OwnModuleFiles(const Project& project);

// Before a run of a project of the group: each of its modules that an
// earlier project cleaned gets that project's working copy and is marked
// cleaned elsewhere (Project::cleanedElsewhere). A copy that fails leaves
// the module to this run.
void TakeCleanedModules(Project& project, const CleanedModules& cleaned);

// After a run of a project of the group: its modules that it cleaned itself.
void NoteCleanedModules(const Project& project, CleanedModules& cleaned);

}  // namespace tallowmere
