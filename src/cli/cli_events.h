#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/progress_line.h"
#include "cli/run_position.h"
#include "core/base/display_text.h"
#include "core/project_run/events_pace.h"
#include "core/project_run/run_events.h"
#include "core/project_run/run_options.h"

namespace tallowmere {

// What the command line shows of opening and runs: messages and error boxes
// go to stderr (only the critical ones and the error boxes when quiet), and
// so does the state of the run: on a terminal as one line drawn over itself
// (the modules done, the run's percentage and the current step); as the
// status text each time a step ends only when asked to be verbose, since a
// CI log wants the outcome, not every step. A Ctrl+C asks the run to stop.
class CliEvents : public RunEvents {
 public:
  struct Settings {
    bool quiet = false;
    bool verbose = false;
    bool json = false;
    bool progress = false;  // stderr is a terminal
  };
  CliEvents(Settings settings, std::FILE* err);

  // A run of these options over modules modules starts: the progress line
  // counts them.
  void Expect(const RunOptions& options, int modules);
  // The work is over: the progress line goes, so the report starts on a
  // line of its own.
  void Finish();

  void OnRunBegins() override;
  void OnModuleBegins(int row) override { row_ = row; }
  // The line stays at the last module until the run is over.
  void OnModulesWalked() override {}
  void OnRunEnds() override;
  void ShowStatus(std::string_view text, Rgb color) override;
  void ShowStatusText(std::string_view text) override;
  void ShowScanning(std::string_view otherModule, std::string_view fileName) override;
  void KeepStatusText() override { StatusText(); }
  std::string StatusShown() const override { return StatusText(); }
  // Scanning statuses are drawn only on the progress line, when it is due.
  bool WantsEveryScan() const override { return false; }
  void ShowCount(Label, std::optional<std::int32_t>) override {}
  void ResetProgress() override;
  void ShowProgress(int value) override { progress_ = value; }
  // Turns a Ctrl+C into the run's stop request.
  void DoEvents() override;
  int EventsBeforeClock() const override { return pace_.CallsBeforeClock(); }
  void SkipEvents(int calls) override { pace_.Skip(calls); }
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  void ShowErrorBox(const Failure& failure, std::string_view procedure) override;
  bool StopRequested() const override { return stopRequested_; }

 private:
  const std::string& StatusText() const;
  void StatusChanged();
  void DrawProgress();
  std::string ProgressText() const;

  Settings settings_;
  std::FILE* err_;
  std::optional<ProgressLine> line_;
  mutable ShownShare share_;
  EventsPace pace_;
  RunOptions options_;
  int modules_ = 0;
  int row_ = 0;
  bool running_ = false;
  bool stopRequested_ = false;
  int progress_ = 0;
  // The status line's text; a scanning status's is made from its names on
  // the first ask.
  mutable std::string status_;
  bool scanning_ = false;
  mutable bool scanningTextMade_ = false;
  std::string_view scanningOther_;
  std::string_view scanningFile_;
};

}  // namespace tallowmere
