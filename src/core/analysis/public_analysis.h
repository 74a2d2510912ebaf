#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_result.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {

// The uses of a module's Public names in the project's other modules.
class OtherModules {
 public:
  virtual ~OtherModules() = default;
  // For each name, the number of lines of the other modules that use it.
  // Raises what reading them raises, and an overflow past 32767.
  virtual std::vector<int> CountUses(std::span<const std::string> names) = 0;
};

// The Public analysis of a module's text: each Public or Static declaration
// used in no other module becomes Private when its own module uses it, and
// is otherwise marked, or with input.remove left out, with its block. Gives
// the new text, which ends with a line break after every row, the
// declarations with their uses here and elsewhere, and the findings; nothing when the scan of the
// module failed (reported as ScanPublic). A module over 32767 lines, and a failure to count in the
// other modules, raise what SearchPublic reports.
std::optional<AnalysisResult> SearchPublicText(std::string_view text, const AnalysisInput& input,
                                               OtherModules& others, StageEvents& events);

}  // namespace tallowmere
