/*
 * Adds the review flags and runs the cleaning as they ask: once through CleanProject, or through
 * CleanUntilStable with --until-stable. The result's rounds always go into the review. With
 * --diff, each module's diff goes there too, along with the folder its paths start from, taken
 * from ModulesRootOf.
 */
#include "cli/review_options.h"

#include <CLI/CLI.hpp>

#include "core/project_run/modules_root.h"
#include "core/run/clean_project.h"

namespace tallowmere {

void AddReviewOptions(CLI::App& app, ReviewOptions& o) {
  app.add_flag("--list", o.list,
               "print each finding as PATH:LINE:COLUMN: VERDICT KIND NAME, the path from the "
               "project's folder");
  app.add_flag("--until-stable", o.untilStable,
               "run again on the working copy until a run finds nothing new that is unused "
               "(at most 10 runs)");
  app.add_flag("--diff", o.diff,
               "print a unified diff of each module from your file to its cleaned copy, "
               "named from the folder that holds the project and all its modules (said in "
               "its first line), where patch -p1 or git apply takes it");
}

RunResult RunForReview(const RunOptions& run, Project& project, const RunContext& context,
                       RunEvents& events, Review& review) {
  RunResult result = review.options.untilStable
                         ? CleanUntilStable(run, project, context, events)
                         : CleanProject(run, project, context, events);
  review.rounds = result.rounds;
  // Without --diff, diffs and diffFolder stay empty, so the reports write no diff heading.
  if (review.options.diff) {
    review.diffs = ReviewDiff(project);
    review.diffFolder = ModulesRootOf(project).folder;
  }
  return result;
}

}  // namespace tallowmere
