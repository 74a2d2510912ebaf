#pragma once

#include <string>
#include <vector>

#include "core/run/fixpoint.h"
#include "core/run/review_diff.h"

namespace CLI {
class App;
}  // namespace CLI

namespace tallowmere {

// The options that show what a run did and carry it further.
struct ReviewOptions {
  bool list = false;         // one line per finding
  bool untilStable = false;  // run again until nothing new is unused
  bool diff = false;         // the user's files against the cleaned copies
};

void AddReviewOptions(CLI::App& app, ReviewOptions& options);

// What the run gave beyond the model's counts and findings.
struct Review {
  ReviewOptions options;
  std::vector<RunCounts> rounds;  // with --until-stable
  std::vector<ModuleDiff> diffs;  // with --diff
  std::string diffFolder;         // where the diff's paths start (ModulesRootOf)
  // The folder the --list lines' paths start from: a group's; the
  // project's own when empty.
  std::string pathsFrom;
};

// The cleaning run as review's options ask for it: once or until stable,
// then the diff when asked for, which review keeps with the rounds.
RunResult RunForReview(const RunOptions& run, Project& project, const RunContext& context,
                       RunEvents& events, Review& review);

}  // namespace tallowmere
