#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/base/failure.h"
#include "core/project_run/project.h"
#include "core/project_run/run_context.h"
#include "core/project_run/run_events.h"
#include "core/project_run/run_options.h"
#include "core/project_run/run_result.h"

namespace tallowmere {

// The progress bar's value (0 to 100) after done of total: a tie goes to
// the even neighbour. Raises division by zero for a total of 0 and an
// overflow past 32767.
int ProgressValueFor(std::int64_t total, std::int64_t done);

// The run of one project while it works (and opening, which has no options):
// what it was given, whom it tells, and what it has done so far. Every step
// works in one.
class ProjectRun {
 public:
  ProjectRun(const RunOptions& options, Project& project, const RunContext& context,
             RunEvents& events, RunResult& result)
      : options(options), project(project), context(context), events(events), result(result) {}
  // Opening a project: the options' defaults and no context.
  ProjectRun(Project& project, RunEvents& events, RunResult& result);
  ProjectRun(const ProjectRun&) = delete;
  ProjectRun& operator=(const ProjectRun&) = delete;

  const RunOptions& options;
  Project& project;
  const RunContext& context;
  RunEvents& events;
  RunResult& result;

  // Runs body and shows the procedure error box under procedure's name for
  // any failure it raises. Returns false after a failure.
  template <class Body>
  bool Guard(std::string_view procedure, Body&& body);
  // The procedure error box, kept in the result.
  void ReportFailure(const Failure& failure, std::string_view procedure);
  void MsgBox(const std::string& text, MessageIcon icon, const std::string& title);

  // The progress bar after done of total, under the box of SetProgressBar.
  void SetProgressBar(std::int64_t total, std::int64_t done);

  // The counter behind label moved by by; its label shows it at once.
  void AddCount(Label label, int by);
  // The counter moved, its label left as it is.
  void MoveCount(Label label, int by);
  // The labels of a kind (its total and its unused) show their counters.
  void ShowCounts(Label total);
};

template <class Body>
bool ProjectRun::Guard(std::string_view procedure, Body&& body) {
  try {
    body();
    return true;
  } catch (const Failure& failure) {
    ReportFailure(failure, procedure);
  } catch (const std::exception& error) {
    ReportFailure(AsFailure(error), procedure);
  }
  return false;
}

}  // namespace tallowmere
