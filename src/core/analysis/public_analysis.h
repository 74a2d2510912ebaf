#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_events.h"
#include "core/analysis/analysis_result.h"

namespace tallowmere {

class FrmTallowmere;

// The Public analysis of the module's working file: each Public or Static
// declaration used in no other module becomes Private when its own module
// uses it, and is otherwise marked, or with kRemoveUnused set removed, with
// its block. The other modules are read as they stand in the working folder;
// objects are the module's, as its first cleaning gave them. Failures show a box (SearchPublic or ScanPublic); the file then stays as
// it was.
void SearchPublic(FrmTallowmere& w, const std::string& fileName,
                  std::span<const std::string> objects);

// The uses of a module's Public names in the project's other modules.
class OtherModules {
 public:
  virtual ~OtherModules() = default;
  // For each name, the number of lines of the other modules that use it.
  // Raises what reading them raises, and an overflow past 32767.
  virtual std::vector<int> CountUses(std::span<const std::string> names) = 0;
};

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

// The same work on the module's text: the new text, which ends with a line
// break after every row, the declarations with their uses here and
// elsewhere, and the findings; nothing when the scan of the module failed
// (reported as ScanPublic). A module over 32767 lines, and a failure to
// count in the other modules, raise what SearchPublic reports.
std::optional<AnalysisResult> SearchPublicText(std::string_view text, const AnalysisInput& input,
                                               OtherModules& others, AnalysisEvents& events);

// LabPublic and LabUnusedPublic show the counters.
void ShowPublicCounts(FrmTallowmere& w);

}  // namespace tallowmere
