#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

struct RunOptions;

// Where a run stands, as the progress line tells it: the modules done of
// those it covers, and within the current module the stage in hand of those
// enabled and the share of it done.
struct RunPosition {
  int modules = 1;
  int modulesDone = 0;
  int stages = 1;
  int stagesDone = 0;
  int stagePercent = 0;  // the progress bar's value, 0 to 100
};

// The position of a run of these options over modules modules, at the
// module of row moduleRow, with this status shown (a scanning status is the
// Public analysis's) and the progress bar at progress.
RunPosition PositionOf(const RunOptions& options, int modules, int moduleRow,
                       std::string_view status, bool scanning, int progress);

// The whole run's share done, 0 to 100: each module weighs the same, and
// within one each enabled stage.
int RunPercent(const RunPosition& position);

// The share the progress line shows, which only grows while the run is in
// one stage of one module: the Public analysis moves the progress bar twice
// (over the other modules, then over its own lines), and the window's bar
// goes back as the original's did, but a share that falls reads as a fault.
// A new stage or module (a new round of --until-stable too) shows its own.
class ShownShare {
 public:
  int Next(const RunPosition& position);

 private:
  RunPosition last_;
  int shown_ = -1;
};

// A status text on one line: a line break, which some statuses hold
// ("Scanning [X]" CR LF "for the usage of ..."), becomes one blank.
std::string OneLine(std::string_view text);

}  // namespace tallowmere
