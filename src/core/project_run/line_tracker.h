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
  using OriginalsReader = std::function<std::optional<std::string>(const std::string& module)>;

  void Clear();
  // The next stage's own map of the lines it joined, split, added or left
  // out, as it made them: the tracker then has no texts to align.
  void SetStageMap(LineMap map) { stageMap_ = std::move(map); }
  void ForgetStageMap() { stageMap_.reset(); }
  // A stage turned module's working text from before into after and judged
  // the findings judged, whose lines count in before. readOriginal gives
  // the user's file the first time the module is seen; it is not kept.
  void Advance(const std::string& module, const Text& before, const Text& after,
               std::span<Finding> judged, const OriginalReader& readOriginal);
  // The finding's 1-based line in the working file as it now stands; 0 when
  // its row is gone or it was never followed.
  int WorkingLine(const Finding& finding) const;
  // Each finding's line and column in the user's file, for the findings not
  // placed yet: the user's files are read again here, one at a time, rather
  // than held for the whole run.
  void PlaceInOriginals(std::span<Finding> findings, const OriginalsReader& readOriginal);

 private:
  struct ModuleLines {
    Text text;                      // the working text the origins describe
    std::vector<LineSpan> origins;  // for each of its lines, lines of the user's file
    std::vector<int> findings;      // handles into positions_
  };

  void Start(ModuleLines& module, const std::string& text, int lines,
             const OriginalReader& readOriginal);
  void Follow(ModuleLines& module, const LineMap& map, int inputLines);
  void Locate(ModuleLines& module, Finding& finding);
  LineMap StageMap(const std::string& before, int beforeLines, const std::string& after,
                   int afterLines);

  std::map<std::string, ModuleLines> modules_;
  // The text the last stage left and its number of lines, which the next
  // stage of the same module starts from.
  std::string lastModule_;
  Text lastText_;
  int lastLines_ = 0;
  std::vector<int> positions_;  // each finding's 0-based line, -1 when gone
  // Each finding's lines of the user's file, until it is placed there.
  std::vector<LineSpan> origins_;
  std::vector<bool> placed_;
  std::optional<LineMap> stageMap_;
};

}  // namespace tallowmere
