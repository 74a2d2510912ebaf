/*
 * Feeds the line tracker with each stage's change to a module, so findings can be placed in the
 * working copy and in the user's file. A StageTrace records the working text and the findings
 * count before a stage. Done reads the text again and hands both texts and the findings added in
 * between to Advance. After the stages, UpdateWorkingLines sets each finding's working line from
 * the tracker and places the findings in the originals.
 */
#include "core/run/stage_trace.h"

#include <span>
#include <utility>

#include "core/files/file_system.h"
#include "core/project_run/project_run.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

WorkingFiles::Text WorkingText(Project& project, const std::string& module) {
  try {
    return project.files.Read(project.WorkingPath(module));
  } catch (const std::exception&) {
    return nullptr;  // the stage reports a missing file itself
  }
}

// The user's own file, only ever read, through the file layer, which reads a
// path of any letters on every system.
std::optional<std::string> OriginalText(const Project& project, const std::string& module) {
  try {
    return ReadWholeFile(UserFilePath(project, module));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

StageTrace::StageTrace(ProjectRun& run, std::string module)
    : run_(&run),
      module_(std::move(module)),
      before_(WorkingText(run.project, module_)),
      findingsBefore_(run.result.findings.size()) {}

void StageTrace::Done() {
  Project& project = run_->project;
  std::vector<Finding>& findings = run_->result.findings;
  WorkingFiles::Text after = WorkingText(project, module_);
  // When either text is missing, or the findings shrank below the count taken at the start, the
  // change cannot be traced, and the tracker drops its stage map instead of advancing.
  if (!before_ || !after || findingsBefore_ > findings.size()) {
    project.lineTracker.ForgetStageMap();
    return;
  }
  // Only the findings the stage appended: from the index saved at construction to the end.
  std::span<Finding> judged(findings.begin() + static_cast<std::ptrdiff_t>(findingsBefore_),
                            findings.end());
  project.lineTracker.Advance(module_, before_, after, judged,
                              [&] { return OriginalText(project, module_); });
}

void UpdateWorkingLines(Project& project, std::vector<Finding>& findings) {
  // Working lines are set first; the placing in originals follows with the findings so updated.
  for (Finding& finding : findings) finding.workingLine = project.lineTracker.WorkingLine(finding);
  project.lineTracker.PlaceInOriginals(
      findings, [&](const std::string& module) { return OriginalText(project, module); });
}

}  // namespace tallowmere
