#include "cli/cli_front_end.h"

#include "cli/console.h"
#include "cli/interrupt.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {

CliFrontEnd::CliFrontEnd(Settings settings, std::FILE* err) : settings_(settings), err_(err) {
  if (settings_.progress && !settings_.quiet && !settings_.json) {
    progress_.emplace(err_, TerminalWidth(err_));
  }
}

void CliFrontEnd::ShowMessage(const std::string& text, MessageIcon, const std::string&) {
  if (settings_.json) return;
  if (progress_) progress_->Clear();
  std::string lines;
  for (char c : DisplayText(text)) {
    if (c != '\r') lines.push_back(c);
  }
  std::fprintf(err_, "%s\n", lines.c_str());
  std::fflush(err_);
}

void CliFrontEnd::ModelChanged(Change what) {
  if (settings_.json || settings_.quiet || w_ == nullptr) return;
  if (progress_) {
    // A scanning status's text is made only when the line is drawn.
    if (what == Change::kStatus || what == Change::kProgress) ShowProgress();
    return;
  }
  if (what != Change::kStatus) return;
  // Set for every other module of every module: its text is not made here.
  if (w_->StatusIsScanning()) return;
  const std::string& status = w_->StatusText();
  if (status == "All done." || status == "Stopped." || status.ends_with("]. Done.")) {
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

// "Module 3 of 5, 42 %: Searching Dim declarations in [Tools.bas]." The
// fixed part comes first, so a narrow terminal cuts only the step's text.
std::string CliFrontEnd::ProgressText() const {
  std::string text;
  if (w_->Running()) {
    const bool whole = w_->Check(kEntireProject) == 1;
    const int count = whole ? w_->ListModules().Count() : 1;
    const int module = whole ? w_->state.ModuleIndex + 1 : 1;
    text = "Module " + std::to_string(module) + " of " + std::to_string(count) + ", ";
  }
  return text + std::to_string(w_->ProgressValue()) + " %: " + DisplayText(w_->StatusText());
}

}  // namespace tallowmere
