#include "core/run/stage_trace.h"

#include <span>
#include <utility>

#include "core/files/file_system.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

WorkingFiles::Text WorkingText(FrmTallowmere& w, const std::string& module) {
  try {
    return w.files.Read(w.WorkingPath(module));
  } catch (const std::exception&) {
    return nullptr;  // the stage reports a missing file itself
  }
}

// The user's own file, only ever read, through the file layer, which reads a
// path of any letters on every system.
std::optional<std::string> OriginalText(const FrmTallowmere& w, const std::string& module) {
  try {
    return ReadWholeFile(UserFilePath(w, module));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

StageTrace::StageTrace(FrmTallowmere& w, std::string module)
    : w_(&w),
      module_(std::move(module)),
      before_(WorkingText(w, module_)),
      findingsBefore_(w.findings.size()) {}

void StageTrace::Done() {
  FrmTallowmere& w = *w_;
  WorkingFiles::Text after = WorkingText(w, module_);
  if (!before_ || !after || findingsBefore_ > w.findings.size()) {
    w.lineTracker.ForgetStageMap();
    return;
  }
  std::span<Finding> judged(w.findings.begin() + static_cast<std::ptrdiff_t>(findingsBefore_),
                            w.findings.end());
  w.lineTracker.Advance(module_, before_, after, judged,
                        [&] { return OriginalText(w, module_); });
}

void UpdateWorkingLines(FrmTallowmere& w) {
  for (Finding& finding : w.findings) finding.workingLine = w.lineTracker.WorkingLine(finding);
  w.lineTracker.PlaceInOriginals(
      w.findings, [&](const std::string& module) { return OriginalText(w, module); });
}

}  // namespace tallowmere
