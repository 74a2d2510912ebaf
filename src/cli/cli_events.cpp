#include "cli/cli_events.h"

#include "cli/console.h"
#include "cli/interrupt.h"
#include "cli/run_position.h"

namespace tallowmere {

CliEvents::CliEvents(Settings settings, std::FILE* err) : settings_(settings), err_(err) {
  if (settings_.progress && !settings_.quiet && !settings_.verbose && !settings_.json) {
    line_.emplace(err_, TerminalWidth(err_));
  }
}

void CliEvents::Expect(const RunOptions& options, int modules) {
  options_ = options;
  modules_ = modules;
}

void CliEvents::OnRunBegins() {
  running_ = true;
  stopRequested_ = false;
  row_ = 0;
}

// The stop request holds: the caller reads it from the run's result.
void CliEvents::OnRunEnds() {
  running_ = false;
  progress_ = 0;
}

void CliEvents::ShowStatus(std::string_view text, Rgb) { ShowStatusText(text); }

void CliEvents::ShowStatusText(std::string_view text) {
  scanning_ = false;
  status_.assign(text);
  StatusChanged();
}

void CliEvents::ShowScanning(std::string_view otherModule, std::string_view fileName) {
  scanning_ = true;
  scanningTextMade_ = false;
  scanningOther_ = otherModule;
  scanningFile_ = fileName;
  StatusChanged();
}

const std::string& CliEvents::StatusText() const {
  if (scanning_ && !scanningTextMade_) {
    status_.assign("Scanning [")
        .append(scanningOther_)
        .append("]\r\nfor the usage of Public declarations made in [")
        .append(scanningFile_)
        .append("].");
    scanningTextMade_ = true;
  }
  return status_;
}

void CliEvents::StatusChanged() {
  if (settings_.quiet) return;
  if (line_) {
    // A scanning status's text is made only when the line is drawn.
    DrawProgress();
    return;
  }
  // Set for every other module of every module: its text is not made here.
  if (scanning_) return;
  // That the run stopped short is news (the JSON report says it); each step
  // that ended is for the verbose.
  const bool stopped = status_ == "Stopped.";
  const bool step = status_ == "All done." || status_.ends_with("]. Done.");
  if (settings_.verbose ? step || stopped : stopped && !settings_.json) {
    std::fprintf(err_, "%s\n", DisplayText(status_).c_str());
    std::fflush(err_);
  }
}

// The next draw shows it: a line drawn for the reset alone would only
// flicker back.
void CliEvents::ResetProgress() { progress_ = 0; }

void CliEvents::DoEvents() {
  if (!pace_.Due()) return;
  if (line_ && !settings_.quiet) DrawProgress();
  if (running_ && InterruptRequested()) stopRequested_ = true;
}

void CliEvents::ShowMessage(const std::string& text, MessageIcon icon, const std::string&) {
  if (settings_.json) return;
  // Quiet is errors only: a missing workspace file, which most projects kept
  // in git lack, is no news to a script.
  if (settings_.quiet && icon != MessageIcon::kCritical) return;
  if (line_) line_->Clear();
  std::string lines;
  for (char c : DisplayText(text)) {
    if (c != '\r') lines.push_back(c);
  }
  std::fprintf(err_, "%s\n", lines.c_str());
  std::fflush(err_);
}

void CliEvents::ShowErrorBox(const Failure& failure, std::string_view procedure) {
  // The box as it always read, and on a line after it the file or folder it
  // concerns, when the failure names one.
  std::string text = ErrorBoxText(failure, procedure);
  if (!failure.Subject().empty()) text += "\r\n" + failure.Subject();
  ShowMessage(text, MessageIcon::kCritical, "Tallowmere");
}

void CliEvents::Finish() {
  if (line_) line_->Clear();
}

void CliEvents::DrawProgress() {
  // Between two steps the status line is empty for a moment: nothing to say.
  if (line_->Due() && !StatusText().empty()) line_->Show(ProgressText());
}

// "2 of 5 modules done, 47 %: Searching Dim declarations in [Tools.bas]."
// The fixed part comes first, so a narrow terminal cuts only the step's
// text. Outside a run (the opening) the percentage is the step's own.
std::string CliEvents::ProgressText() const {
  const std::string status = OneLine(DisplayText(StatusText()));
  if (!running_) return std::to_string(progress_) + " %: " + status;
  const RunPosition position =
      PositionOf(options_, modules_, row_, StatusText(), scanning_, progress_);
  return std::to_string(position.modulesDone) + " of " + std::to_string(position.modules) +
         " modules done, " + std::to_string(share_.Next(position)) + " %: " + status;
}

}  // namespace tallowmere
