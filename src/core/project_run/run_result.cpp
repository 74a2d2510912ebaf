/*
 * Derives summaries from a finished result: the unused total across the kinds, the Public
 * declarations made private, whether a failure was shown, and the merging of records when rounds
 * are combined.
 */
#include "core/project_run/run_result.h"

#include <algorithm>

namespace tallowmere {

std::int32_t RunCounts::Unused() const {
  std::int32_t unused = 0;
  // A count that did not run adds 0: Dim 3, Private empty and Public 2 give 5.
  for (int label : kUnusedLabels) unused += values[static_cast<std::size_t>(label)].value_or(0);
  return unused;
}

std::optional<int> RunResult::MadePrivate() const {
  // An empty Public count gives no value at all, rather than 0.
  if (!counts.values[kLabPublic]) return std::nullopt;
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
    return f.verdict == "made private" && !f.Kept();
  }));
}

bool RunResult::Failed() const {
  return !errors.empty() ||
         std::any_of(messages.begin(), messages.end(),
                     [](const MessageRecord& m) { return m.icon == MessageIcon::kCritical; });
}

void RunResult::AppendRecords(const RunResult& later) {
  errors.insert(errors.end(), later.errors.begin(), later.errors.end());
  messages.insert(messages.end(), later.messages.begin(), later.messages.end());
}

}  // namespace tallowmere
