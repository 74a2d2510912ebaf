#include "cli/cli_front_end.h"

#include "cli/console.h"
#include "cli/interrupt.h"
#include "cli/run_position.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {

CliFrontEnd::CliFrontEnd(Settings settings, std::FILE* err) : settings_(settings), err_(err) {
  if (settings_.progress && !settings_.quiet && !settings_.verbose && !settings_.json) {
    progress_.emplace(err_, TerminalWidth(err_));
  }
}

void CliFrontEnd::ShowMessage(const std::string& text, MessageIcon icon, const std::string&) {
  if (settings_.json) return;
  // Quiet is errors only: a missing workspace file, which most projects kept
  // in git lack, is no news to a script.
  if (settings_.quiet && icon != MessageIcon::kCritical) return;
  if (progress_) progress_->Clear();
  std::string lines;
  for (char c : DisplayText(text)) {
    if (c != '\r') lines.push_back(c);
  }
  std::fprintf(err_, "%s\n", lines.c_str());
  std::fflush(err_);
}

void CliFrontEnd::ModelChanged(Change what) {
  if (settings_.quiet || w_ == nullptr) return;
  if (progress_) {
    // A scanning status's text is made only when the line is drawn.
    if (what == Change::kStatus || what == Change::kProgress) ShowProgress();
    return;
  }
  if (what != Change::kStatus) return;
  // Set for every other module of every module: its text is not made here.
  if (w_->StatusIsScanning()) return;
  const std::string& status = w_->StatusText();
  // That the run stopped short is news (the JSON report says it); each step
  // that ended is for the verbose.
  const bool stopped = status == "Stopped.";
  const bool step = status == "All done." || status.ends_with("]. Done.");
  if (settings_.verbose ? step || stopped : stopped && !settings_.json) {
    std::fprintf(err_, "%s\n", DisplayText(status).c_str());
    std::fflush(err_);
  }
}

void CliFrontEnd::ProcessEvents() {
  if (w_ != nullptr && InterruptRequested()) w_->RequestStop();
}

void CliFrontEnd::Finish() {
  if (progress_) progress_->Clear();
}

void CliFrontEnd::ShowProgress() {
  // Between two steps the status line is empty for a moment: nothing to say.
  if (progress_->Due() && !w_->StatusText().empty()) progress_->Show(ProgressText());
}

// "2 of 5 modules done, 47 %: Searching Dim declarations in [Tools.bas]."
// The fixed part comes first, so a narrow terminal cuts only the step's
// text. Outside a run (the opening) the percentage is the step's own.
std::string CliFrontEnd::ProgressText() {
  const std::string status = OneLine(DisplayText(w_->StatusText()));
  if (!w_->Running()) return std::to_string(w_->ProgressValue()) + " %: " + status;
  const RunPosition position = PositionOf(*w_);
  return std::to_string(position.modulesDone) + " of " + std::to_string(position.modules) +
         " modules done, " + std::to_string(share_.Next(position)) + " %: " + status;
}

}  // namespace tallowmere
