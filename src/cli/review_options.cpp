#include "cli/review_options.h"

#include <CLI/CLI.hpp>

#include "core/form/frm_tallowmere.h"
#include "core/run/cleaning_run.h"

namespace tallowmere {

void AddReviewOptions(CLI::App& app, ReviewOptions& o) {
  app.add_flag("--list", o.list,
               "print each finding as PATH:LINE:COLUMN: VERDICT KIND NAME, the path from the "
               "project's folder");
  app.add_flag("--until-stable", o.untilStable,
               "run again on the working copy until a run finds nothing new that is unused "
               "(at most 10 runs)");
  app.add_flag("--diff", o.diff,
               "print a unified diff of each module from your file to its cleaned copy");
}

Review RunForReview(FrmTallowmere& w, const ReviewOptions& options) {
  Review review{options, {}, {}};
  if (options.untilStable) {
    review.rounds = RunUntilStable(w);
  } else {
    ComDetectUnusedDeclarations_Click(w);
  }
  if (options.diff) review.diffs = ReviewDiff(w);
  return review;
}

}  // namespace tallowmere
