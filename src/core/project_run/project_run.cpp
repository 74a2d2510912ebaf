/*
 * Records every failure, message and count in the run's result and also passes it to the events,
 * so a caller can read afterwards what the user was shown. Progress goes through ProgressValueFor
 * inside Guard, so a zero total or an out-of-range value shows an error box under SetProgressBar's
 * name and does not escape. The short constructor for opening binds function-local statics as its
 * options and context.
 */
#include "core/project_run/project_run.h"

#include <cmath>

namespace tallowmere {

int ProgressValueFor(std::int64_t total, std::int64_t done) {
  constexpr int kMax = 100;
  // A zero total raises here, before any division takes place.
  if (total == 0) throw MakeFailure(VbError::kDivisionByZero);
  double p = static_cast<double>(kMax) * static_cast<double>(done) / static_cast<double>(total);
  // The default rounding mode sends a tie to the even neighbour.
  double rounded = std::nearbyint(p);
  // The rounded value must fit a 16-bit signed range; otherwise this raises an overflow.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw MakeFailure(VbError::kOverflow);
  int n = static_cast<int>(rounded);
  // Only the top is capped: 9 of 8 gives 112.5, which rounds to 112 and is shown as 100. A
  // negative value passes through as it is.
  if (kMax < n) n = kMax;
  return n;
}

namespace {

const RunOptions& OpeningOptions() {
  // The statics outlive every run, so the references the run keeps stay valid.
  static const RunOptions options;
  return options;
}

const RunContext& NoContext() {
  static const RunContext context;
  return context;
}

}  // namespace

ProjectRun::ProjectRun(Project& project, RunEvents& events, RunResult& result)
    : ProjectRun(OpeningOptions(), project, NoContext(), events, result) {}

void ProjectRun::ReportFailure(const Failure& failure, std::string_view procedure) {
  result.errors.push_back(
      {std::string(procedure), failure.Number(), failure.Description(), failure.Path()});
  events.ShowErrorBox(failure, procedure);
}

void ProjectRun::MsgBox(const std::string& text, MessageIcon icon, const std::string& title) {
  result.messages.push_back({text, icon, title});
  events.ShowMessage(text, icon, title);
}

void ProjectRun::SetProgressBar(std::int64_t total, std::int64_t done) {
  Guard("SetProgressBar", [&] { events.ShowProgress(ProgressValueFor(total, done)); });
}

void ProjectRun::MoveCount(Label label, int by) {
  result.counters[static_cast<std::size_t>(label)] += by;
}

void ProjectRun::AddCount(Label label, int by) {
  // The counter moves first and the shown count is copied from it, so the label and the recorded
  // count agree.
  MoveCount(label, by);
  const std::int32_t counter = result.counters[static_cast<std::size_t>(label)];
  result.counts.values[static_cast<std::size_t>(label)] = counter;
  events.ShowCount(label, counter);
}

void ProjectRun::ShowCounts(Label total) {
  // The label right after total in the enum is its kind's unused label, so both are shown.
  for (const int label : {static_cast<int>(total), static_cast<int>(total) + 1}) {
    const std::int32_t counter = result.counters[static_cast<std::size_t>(label)];
    result.counts.values[static_cast<std::size_t>(label)] = counter;
    events.ShowCount(static_cast<Label>(label), counter);
  }
}

}  // namespace tallowmere
