#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/analysis/public_analysis.h"

namespace tallowmere {

class ProjectRun;

// The Public analysis of the module's working file: each Public or Static
// declaration used in no other module becomes Private when its own module
// uses it, and is otherwise marked, or with remove set removed, with its
// block. The other modules are the run's (RunOtherModules); objects are the
// module's, as its first cleaning gave them. Failures show a box
// (SearchPublic or ScanPublic); the file then stays as it was.
void SearchPublic(ProjectRun& run, const std::string& fileName,
                  std::span<const std::string> objects);

// The other modules of the module list, read from the working folder as
// they now stand (through the word index unless literalCounting), each
// named in the status line while it is read.
class WorkingFolderModules : public OtherModules {
 public:
  WorkingFolderModules(ProjectRun& run, const std::string& fileName)
      : run_(run), fileName_(fileName) {}
  std::vector<int> CountUses(std::span<const std::string> names) override;

 private:
  ProjectRun& run_;
  const std::string& fileName_;
};

// Every module whose uses count for a run's Public declarations: the
// project's other modules, then the modules of the run's context.
class RunOtherModules : public OtherModules {
 public:
  RunOtherModules(ProjectRun& run, const std::string& fileName)
      : run_(run), project_(run, fileName) {}
  std::vector<int> CountUses(std::span<const std::string> names) override;

 private:
  ProjectRun& run_;
  WorkingFolderModules project_;
};

}  // namespace tallowmere
