/*
 * Passes each stage callback on to the run it was built with: counts, window events, the progress
 * bar and failure reports.
 */
#include "core/steps/step_events.h"

#include "core/project_run/project_run.h"

namespace tallowmere {

void StepEvents::Counted(Label label, int by) { run_.AddCount(label, by); }

void StepEvents::DoEvents() { run_.events.DoEvents(); }

void StepEvents::Progress(std::int64_t total, std::int64_t done) {
  // Window events are handled before the bar is set.
  run_.events.DoEvents();
  run_.SetProgressBar(total, done);
}

void StepEvents::ResetProgress() { run_.events.ResetProgress(); }

void StepEvents::Failed(const Failure& failure, std::string_view procedure) {
  run_.ReportFailure(failure, procedure);
}

}  // namespace tallowmere
