#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/code_layout.h"
#include "core/base/failure.h"
#include "core/base/front_end.h"
#include "core/form/shared_state.h"
#include "core/form/window_place.h"
#include "core/project/keep_list.h"
#include "core/project/module_list.h"
#include "core/project/working_files.h"
#include "core/project_run/events_pace.h"
#include "core/project_run/handler_choice.h"
#include "core/project_run/line_tracker.h"
#include "core/project_run/project.h"
#include "core/project_run/run_context.h"
#include "core/project_run/run_events.h"
#include "core/project_run/run_result.h"
#include "core/stage_api/count_label.h"
#include "core/stage_api/finding.h"

namespace tallowmere {

class UsageIndexCache;


// The option boxes by index, as the window numbers them.
enum CheckIndex : int {
  kEntireProject = 0,
  kSelectedModule = 1,
  kCheckDim = 2,
  kCheckPrivate = 3,
  kCheckPublic = 4,
  kRemoveUnused = 5,
  kMarkAsComment = 6,
  kFormatCode = 7,
  kRemoveComments = 8,
  kErrorHandlers = 9,
};
inline constexpr int kCheckCount = 10;
extern const std::array<const char*, kCheckCount> kCheckCaptions;
// The caption beside the count of Public declarations made Private, which
// follows the six counts.
inline constexpr const char* kMadePrivateCaption = " Public Made Private";

struct OptionBox {
  std::int16_t value = 0;  // 0 clear, 1 set, 2 grayed (stored files may hold it)
  bool enabled = false;
};

// The main window as plain data, with its handlers. It owns every table and
// every shared field for the life of the program; the Qt window and the
// Win32 window are views over it. It shows a run's events as the original
// showed them, and turns its boxes into a run's options (RunOptionsOf).
class FrmTallowmere : public RunEvents {
 public:
  explicit FrmTallowmere(FrontEnd& frontEnd);
  FrmTallowmere(const FrmTallowmere&) = delete;
  FrmTallowmere& operator=(const FrmTallowmere&) = delete;

  FrontEnd& View() { return *frontEnd_; }
  // The new view has been told nothing of the progress display yet.
  void SetView(FrontEnd& frontEnd) {
    frontEnd_ = &frontEnd;
    progressTold_ = false;
  }

  SharedState state;

  // The project opened last, which the runs clean.
  Project project;
  // The uses a run must respect beyond the project.
  RunContext context;
  // Parts of the project, by the names the window has always used.
  WorkingFiles& files = project.files;
  LineTracker& lineTracker = project.lineTracker;

  // What the analyses of the last run found, in the order they judged it.
  std::vector<Finding> findings;
  // Count uses with the original's literal loops instead of the identifier
  // index: slower, for proving both give the same output.
  bool literalCounting = false;
  // Declarations the user keeps by name, whatever the analyses count.
  KeepList keepList;
  // The file the window's Options menu read keepList from; empty for none.
  std::string keepListPath;
  // The lines of a procedure's own body are no uses of its name (its
  // Function's assignment, a recursive call).
  bool ignoreSelfUses = false;
  // How long opening a project waits for another run to leave its working
  // folder before it gives up.
  std::chrono::milliseconds& folderLockWait = project.folderLockWait;
  // The word indexes of the modules the Public analysis reads.
  std::shared_ptr<UsageIndexCache>& usageIndexes = project.usageIndexes;

  // The handler the error-handler stage inserts, set like the option boxes.
  HandlerChoice errorHandlers;
  // How the formatter lays out the code, set like the option boxes.
  CodeLayout layout = CodeLayout::kClassic;
  // Where the windows beside the main one were last left, kept like the
  // option boxes.
  WindowPlaces windowPlaces;

  // --- option boxes ---
  std::int16_t Check(int index) const { return checks_.at(index).value; }
  bool CheckEnabled(int index) const { return checks_.at(index).enabled; }
  // Sets a box as the program or a click does: a change runs Check_Click
  // at once, nested. A value the box cannot take is failure 380.
  void SetCheck(int index, int value);
  void Check_Click(int index);
  void ChecksEnabled(bool enabled);
  bool RunButtonEnabled() const { return runButtonEnabled_; }
  // The first-start values of the stored options.
  void ApplyFirstStartDefaults();

  // --- module list ---
  const ModuleList& ListModules() const { return project.modules; }
  ModuleList& EditModules();  // notifies the view of the change
  // Selects a row as a click does; selecting the selected row does nothing.
  void SelectRow(int index);
  void ListModules_Click();
  const std::string& ModulesCaption() const { return modulesCaption_; }
  void SetModulesCaption(std::string caption);

  // --- labels and status line ---
  const std::string& LabelText(int label) const { return labels_.at(label); }
  void SetLabel(int label, std::string text);
  void SetLabelCount(int label, std::int32_t value) { SetLabel(label, std::to_string(value)); }
  void EmptyLabels();
  // The Public declarations the last run made Private, beside the six
  // counts; empty before a run ends and when the Public analysis did not run.
  const std::string& MadePrivateText() const { return madePrivate_; }
  // A scanning status gets its text here, on the first ask.
  const std::string& StatusText() const;
  Rgb StatusColor() const { return statusColor_; }
  // The text is copied into the status line's own room, which a run that
  // sets a status per module of a large project then reuses.
  void SetStatus(std::string_view text, Rgb color);
  // The status while otherModule is scanned for the uses of fileName's
  // Public declarations, in dark red. The Public analysis sets it for every
  // other module of every module, so the text is only made when a view asks
  // for it: both names must stay unchanged until then, or until the status
  // is set again.
  void SetScanningStatus(std::string_view otherModule, std::string_view fileName) {
    statusColor_ = kDarkRed;
    scanning_ = true;
    scanningTextMade_ = false;
    scanningOther_ = otherModule;
    scanningFile_ = fileName;
    Notify(Change::kStatus);
  }
  // The status is such a scanning text: never the end of a step.
  bool StatusIsScanning() const { return scanning_; }
  // Makes a scanning status's text now, before the names it was set from go.
  void KeepStatusText() override { StatusText(); }
  void SetStatusText(std::string text);
  void SetStatusColor(Rgb color);

  // --- progress, caption, pointer ---
  int ProgressValue() const { return progressValue_; }
  int ProgressMax() const { return progressMax_; }
  // Made on the first ask after a change: the Public analysis moves the
  // progress once per other module of every module.
  const std::string& Caption() const;
  void SetProgressBar(std::int64_t total, std::int64_t done);
  // SetProgressBar's value for the counts; raises the failure it reports.
  int ProgressValueFor(std::int64_t total, std::int64_t done) const;
  // SetProgressBar with the value ProgressValueFor gave, which a caller that
  // shows the same counts again and again (the Public analysis, once per
  // other module of every module) keeps.
  void SetProgressValue(int n) {
    if (n == progressValue_ && progressInCaption_) return;
    progressValue_ = n;
    progressInCaption_ = true;
    captionMade_ = false;
    progressDirty_ = true;
  }
  // Value 0 and caption "Tallowmere", as every reader does before and after.
  void ResetProgress() override {
    progressValue_ = 0;
    if (progressInCaption_) {
      progressInCaption_ = false;
      captionMade_ = false;
    }
    progressDirty_ = false;
    TellProgressIfMoved();
  }
  MousePointer Pointer() const { return pointer_; }
  void SetPointer(MousePointer pointer);

  // --- boxes and events ---
  void MsgBox(const std::string& text, MessageIcon icon, const std::string& title);
  void ShowErrorBox(const Failure& failure, std::string_view procedure) override;
  // Lets the front end process its events; throttled to about every 30 ms.
  void DoEvents() override {
    if (pace_.Due()) ProcessEventsNow();
  }
  // How many calls of DoEvents from now on return at once, before one reads
  // the clock; a loop that passes over steps without calling it counts the
  // calls those steps would have made with SkipEvents, up to that many.
  int EventsBeforeClock() const override { return pace_.CallsBeforeClock(); }
  void SkipEvents(int calls) override { pace_.Skip(calls); }
  const std::vector<ErrorRecord>& Errors() const { return errors_; }
  const std::vector<MessageRecord>& Messages() const { return messages_; }
  void ClearRecords();

  // A front end asks a run in progress to stop after the current stage of
  // the current module; with no run in progress the request is dropped, so
  // that it cannot cut short the next run.
  void RequestStop();
  bool StopRequested() const override { return stopRequested_; }
  // The last run ended early on a stop request.
  bool LastRunStopped() const { return lastRunStopped_; }
  bool Running() const { return runDepth_ > 0; }
  // A run begins or ends; a run started from within another one (the menu
  // item stays usable) nests, and a stop request holds until the outermost
  // run has ended.
  void BeginRun();
  void EndRun();

  // The project's, as Project holds them.
  const std::string& ModulePath(const std::string& row) const { return project.ModulePath(row); }
  void SetModulePath(const std::string& row, std::string path) {
    project.SetModulePath(row, std::move(path));
  }
  void ClearModulePaths() { project.ClearModulePaths(); }
  bool IsMissing(const std::string& row) const { return project.IsMissing(row); }
  const std::set<std::string>& MissingModules() const { return project.missing; }
  void SetMissingModules(std::set<std::string> rows) {
    project.missing = std::move(rows);
    Notify(Change::kModules);
  }
  // Judge the project as if its missing modules were not in it.
  bool ignoreMissing = false;
  std::string& workingFolderChoice = project.workingFolderChoice;
  std::string WorkingFolder() const { return project.WorkingFolder(); }
  std::string WorkingPath(const std::string& fileName) const {
    return project.WorkingPath(fileName);
  }

  // --- a run's events, shown as the original showed them ---
  // Counters at 0, labels emptied, boxes and run button disabled.
  void OnRunBegins() override;
  // The row is selected as a click would, and is the row a run of the
  // selected module would take next.
  void OnModuleBegins(int row) override;
  void OnModulesWalked() override { state.ModuleIndex = 0; }
  // The arrow, no progress, the boxes enabled again.
  void OnRunEnds() override;
  void ShowStatus(std::string_view text, Rgb color) override { SetStatus(text, color); }
  void ShowStatusText(std::string_view text) override { SetStatusText(std::string(text)); }
  void ShowScanning(std::string_view otherModule, std::string_view fileName) override {
    SetScanningStatus(otherModule, fileName);
  }
  std::string StatusShown() const override { return StatusText(); }
  bool WantsEveryScan() const override { return frontEnd_->WantsEveryScan(); }
  // The label shows the count, which its counter then holds.
  void ShowCount(Label label, std::optional<std::int32_t> value) override;
  void ShowProgress(int value) override { SetProgressValue(value); }
  void ShowPointer(MousePointer pointer) override { SetPointer(pointer); }
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
    MsgBox(text, icon, title);
  }
  void OnModulesChanged() override { Notify(Change::kModules); }
  void ShowModulesCaption(const std::string& caption) override { SetModulesCaption(caption); }
  void SelectModule(int row) override { SelectRow(row); }
  bool NotesOnStatusLine() const override { return true; }
  // What the run found becomes the window's findings, and its counters the
  // window's.
  void ShowResult(RunResult result);

  // Runs body and shows the procedure error box under procedure's name for
  // any failure it raises. Returns false after a failure.
  template <class Body>
  bool Guard(std::string_view procedure, Body&& body);

 private:
  void Notify(Change what) { frontEnd_->ModelChanged(what); }
  void FlushProgress();
  // A reset right after a move the view was not yet told of leaves the
  // display as the view last saw it: nothing to repaint.
  void TellProgressIfMoved() {
    if (progressTold_ && toldValue_ == progressValue_ && toldInCaption_ == progressInCaption_)
      return;
    TellProgress();
  }
  void TellProgress();
  void ProcessEventsNow();

  FrontEnd* frontEnd_;
  std::array<OptionBox, kCheckCount> checks_{};
  bool runButtonEnabled_ = false;
  std::string modulesCaption_ = "Modules";
  std::array<std::string, kLabelCount> labels_{};
  std::string madePrivate_;
  mutable std::string status_;
  Rgb statusColor_ = kDarkBlue;
  // A scanning status: the names its text is made from, and whether status_
  // holds that text yet.
  bool scanning_ = false;
  mutable bool scanningTextMade_ = false;
  std::string_view scanningOther_;
  std::string_view scanningFile_;
  int progressValue_ = 0;
  int progressMax_ = 100;
  bool progressInCaption_ = false;  // the caption shows progressValue_
  mutable std::string caption_ = "Tallowmere";
  mutable bool captionMade_ = true;
  // The progress display as the view was last told of it: a view that asks
  // only on a change is told only of moves.
  bool progressTold_ = true;
  int toldValue_ = 0;
  bool toldInCaption_ = false;
  MousePointer pointer_ = MousePointer::kDefault;
  std::vector<ErrorRecord> errors_;
  std::vector<MessageRecord> messages_;
  bool progressDirty_ = false;
  bool stopRequested_ = false;
  bool lastRunStopped_ = false;
  int runDepth_ = 0;
  EventsPace pace_;
};

template <class Body>
bool FrmTallowmere::Guard(std::string_view procedure, Body&& body) {
  try {
    body();
    return true;
  } catch (const Failure& failure) {
    ShowErrorBox(failure, procedure);
  } catch (const std::exception& error) {
    ShowErrorBox(AsFailure(error), procedure);
  }
  return false;
}

}  // namespace tallowmere
