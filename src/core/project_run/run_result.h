#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/project_run/run_counts.h"
#include "core/project_run/run_events.h"
#include "core/stage_api/finding.h"

namespace tallowmere {

// What a run (or opening) did.
struct RunResult {
  // The six counts as the run showed them last (with rounds: the first
  // round's declarations with the unused ones of every round).
  RunCounts counts;
  // The counters behind the labels as the run left them; a stage may move
  // one whose label it does not show.
  std::array<std::int32_t, kLabelCount> counters{};
  // Each round's own counts, for a run until stable.
  std::vector<RunCounts> rounds;
  // What the analyses found, in the order they judged it.
  std::vector<Finding> findings;
  // The boxes shown, in order.
  std::vector<ErrorRecord> errors;
  std::vector<MessageRecord> messages;
  // Ended early on a stop request.
  bool stopped = false;

  // The Public declarations made Private and not kept; nothing when the
  // Public analysis did not run.
  std::optional<int> MadePrivate() const;
  // Anything shown that makes the working copy other than the user asked:
  // an error box or a critical message.
  bool Failed() const;
  // The records of what came after, appended.
  void AppendRecords(const RunResult& later);
};

}  // namespace tallowmere
