#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cli/progress_line.h"
#include "cli/run_position.h"
#include "core/base/display_text.h"
#include "core/base/front_end.h"

namespace tallowmere {

class FrmTallowmere;

// The command line's view of the model: messages and error boxes go to
// stderr (only the critical ones and the error boxes when quiet), and so
// does the state of the run: on a terminal as one line drawn over itself
// (the modules done, the run's percentage and the current step); as the
// status text each time a step ends only when asked to be verbose, since a
// CI log wants the outcome, not every step.
class CliFrontEnd : public FrontEnd {
 public:
  struct Settings {
    bool quiet = false;
    bool verbose = false;
    bool json = false;
    bool progress = false;  // stderr is a terminal
  };
  CliFrontEnd(Settings settings, std::FILE* err);
  void Attach(FrmTallowmere& w) { w_ = &w; }
  // The run is over: the progress line goes, so the report starts on a
  // line of its own.
  void Finish();

  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  void ModelChanged(Change what) override;
  // Scanning statuses are drawn only on the progress line, when it is due.
  bool WantsEveryScan() const override { return false; }
  // Turns a Ctrl+C into the model's stop request.
  void ProcessEvents() override;

 private:
  void ShowProgress();
  std::string ProgressText();

  Settings settings_;
  std::FILE* err_;
  FrmTallowmere* w_ = nullptr;
  std::optional<ProgressLine> progress_;
  ShownShare share_;
};

}  // namespace tallowmere
