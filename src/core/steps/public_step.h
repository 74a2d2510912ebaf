#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/analysis/public_analysis.h"

namespace tallowmere {

class FrmTallowmere;

// The Public analysis of the module's working file: each Public or Static
// declaration used in no other module becomes Private when its own module
// uses it, and is otherwise marked, or with kRemoveUnused set removed, with
// its block. The other modules are read as they stand in the working folder;
// objects are the module's, as its first cleaning gave them. Failures show a box (SearchPublic or
// ScanPublic); the file then stays as it was.
void SearchPublic(FrmTallowmere& w, const std::string& fileName,
                  std::span<const std::string> objects);

// The other modules of the module list, read from the working folder as
// they now stand (through the word index unless literalCounting), each
// named in the status line while it is read.
class WorkingFolderModules : public OtherModules {
 public:
  WorkingFolderModules(FrmTallowmere& w, const std::string& fileName)
      : w_(w), fileName_(fileName) {}
  std::vector<int> CountUses(std::span<const std::string> names) override;

 private:
  FrmTallowmere& w_;
  const std::string& fileName_;
};

// LabPublic and LabUnusedPublic show the counters.
void ShowPublicCounts(FrmTallowmere& w);

}  // namespace tallowmere
