#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/line_map.h"

namespace tallowmere {

struct Finding;

// Follows every line of each module's working file back to the user's own
// file, stage by stage, and every finding forward to where its row stands
// in the working copy, so that a finding can be shown in both.
class LineTracker {
 public:
  using Text = std::shared_ptr<const std::string>;
  using OriginalReader = std::function<std::optional<std::string>()>;

  void Clear();
  // The next stage's own map, for a stage that knows it better than an
  // alignment of its input and output would tell (joined and split lines).
  void SetStageMap(LineMap map) { stageMap_ = std::move(map); }
  void ForgetStageMap() { stageMap_.reset(); }
  // A stage turned module's working text from before into after and judged
  // the findings judged, whose lines count in before. readOriginal gives
  // the user's file the first time the module is seen.
  void Advance(const std::string& module, const Text& before, const Text& after,
               std::span<Finding> judged, const OriginalReader& readOriginal);
  // The finding's 1-based line in the working file as it now stands; 0 when
  // its row is gone or it was never followed.
  int WorkingLine(const Finding& finding) const;

 private:
  struct ModuleLines {
    Text text;                      // the working text the origins describe
    std::vector<LineSpan> origins;  // for each of its lines, lines of the user's file
    std::string original;           // the user's file
    std::vector<std::string_view> originalLines;
    std::vector<int> findings;  // handles into positions_
  };

  void Start(ModuleLines& module, std::span<const std::string_view> lines,
             const OriginalReader& readOriginal);
  void Follow(ModuleLines& module, const LineMap& map, int inputLines);
  void Locate(ModuleLines& module, Finding& finding);

  std::map<std::string, ModuleLines> modules_;
  // The text the last stage left and its lines, which the next stage of the
  // same module starts from; of one module only, not to hold every module's
  // lines for the whole run.
  std::string lastModule_;
  Text lastText_;
  std::vector<std::string_view> lastLines_;
  std::vector<int> positions_;  // each finding's 0-based line, -1 when gone
  std::optional<LineMap> stageMap_;
};

}  // namespace tallowmere
