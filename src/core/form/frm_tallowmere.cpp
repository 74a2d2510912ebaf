/*
 * Keeps the main window's model: option boxes and their interlocks, the module list selection,
 * count labels, status line, progress, caption, message records and run nesting. Setting a box
 * runs Check_Click at once, which may set other boxes and so nest further clicks; handlers run
 * under Guard, so a failure shows an error box instead of leaving the handler. Views learn of
 * changes only through Notify. Progress moves are held as dirty until a message box, event
 * processing or a reset flushes them. The scanning status and the caption are built on the first
 * read after a change.
 */
#include "core/form/frm_tallowmere.h"

#include <cmath>
#include <new>


namespace tallowmere {
namespace {

std::int32_t& CounterOf(SharedState& state, Label label) {
  switch (label) {
    case kLabDim:
      return state.DimTotal;
    case kLabUnusedDim:
      return state.DimUnused;
    case kLabPrivate:
      return state.PrivateTotal;
    case kLabUnusedPrivate:
      return state.PrivateUnused;
    case kLabPublic:
      return state.PublicTotal;
    case kLabUnusedPublic:
      break;
  }
  return state.PublicUnused;
}

}  // namespace

// In CheckIndex order; the ampersand marks each box's access key.
const std::array<const char*, kCheckCount> kCheckCaptions = {
    "&Analize entire project",       "Analize just &Selected module",
    "Check &Dim declarations",       "Check &Private declarations",
    "&Check Public declarations",    "&Remove unused code",
    "Dont remove. &Mark as comment", "&Format code",
    "Remove all &Comments",          "Add &Error handlers",
};

FrmTallowmere::FrmTallowmere(FrontEnd& frontEnd) : frontEnd_(&frontEnd) {
  // The boxes as the window is designed: all disabled until a project opens.
  checks_[kSelectedModule].value = 1;
  checks_[kCheckDim].value = 1;
  checks_[kCheckPrivate].value = 1;
  checks_[kCheckPublic].value = 1;
  checks_[kMarkAsComment].value = 1;
  checks_[kFormatCode].value = 1;
  // What the window's load handling does before the stored options.
  progressMax_ = 100;
  // The run's line break starts as CR LF, which RunOptionsOf passes on.
  state.LineBreak = "\r\n";
}

// --- option boxes ---------------------------------------------------------

void FrmTallowmere::SetCheck(int index, int value) {
  // Both checks come before anything changes: a bad index is a subscript failure, and a value
  // other than 0, 1 or 2 is failure 380.
  if (index < 0 || index >= kCheckCount) throw MakeFailure(VbError::kSubscriptOutOfRange);
  if (value < 0 || value > 2) throw MakeFailure(VbError::kInvalidPropertyValue);
  OptionBox& box = checks_[static_cast<std::size_t>(index)];
  // An unchanged value returns here, which ends the chains of paired SetCheck calls: setting
  // Entire project to 1 sets Selected module to 0, whose click sets Entire project to 1 again and
  // stops here.
  if (box.value == value) return;
  box.value = static_cast<std::int16_t>(value);
  Notify(Change::kChecks);
  Check_Click(index);
}

void FrmTallowmere::Check_Click(int index) {
  Guard("Check_Click", [&] {
    // ChecksActive is false while a run has the boxes disabled, so enabled states are only
    // recomputed while the boxes are usable.
    if (state.ChecksActive) {
      // Uses != 0 where the run's options use == 1, so a grayed declaration check keeps the
      // removal boxes enabled.
      bool any = Check(kCheckDim) != 0 || Check(kCheckPrivate) != 0 || Check(kCheckPublic) != 0;
      checks_[kRemoveUnused].enabled = any;
      checks_[kMarkAsComment].enabled = any;
      Notify(Change::kChecks);
    }
    switch (index) {
      case kEntireProject:
        SetCheck(kSelectedModule, 1 - Check(kEntireProject));
        break;
      case kSelectedModule:
        SetCheck(kEntireProject, 1 - Check(kSelectedModule));
        break;
      case kRemoveUnused:
        SetCheck(kMarkAsComment, 1 - Check(kRemoveUnused));
        // RemoveUnusedChoice holds the choice between removing and marking, which clearing Remove
        // all comments restores.
        state.RemoveUnusedChoice = Check(kRemoveUnused);
        break;
      case kMarkAsComment:
        SetCheck(kRemoveUnused, 1 - Check(kMarkAsComment));
        state.RemoveUnusedChoice = Check(kRemoveUnused);
        // Setting Mark as comment clears Remove all comments; that box's own click then sees 0 and
        // puts back the remembered choice.
        if (Check(kMarkAsComment) == 1) SetCheck(kRemoveComments, 0);
        break;
      case kRemoveComments: {
        // Setting Remove all comments forces Remove unused on, and the nested clicks overwrite
        // RemoveUnusedChoice, so it is saved and put back: with choice 0, setting comments gives
        // Remove unused 1 and keeps choice 0, and clearing comments sets Remove unused back to 0.
        std::int16_t saved = state.RemoveUnusedChoice;
        if (Check(kRemoveComments) == 1) {
          SetCheck(kRemoveUnused, 1);
        } else {
          SetCheck(kRemoveUnused, state.RemoveUnusedChoice);
        }
        state.RemoveUnusedChoice = saved;
        break;
      }
      default:
        break;
    }
  });
}

// Enables or disables every box and the run button together, then reapplies the rule that the
// removal boxes need a declaration check that is not clear.
void FrmTallowmere::ChecksEnabled(bool enabled) {
  Guard("ChecksEnabled", [&] {
    runButtonEnabled_ = enabled;
    for (auto& box : checks_) box.enabled = enabled;
    state.ChecksActive = enabled;
    if (enabled && Check(kCheckDim) == 0 && Check(kCheckPrivate) == 0 && Check(kCheckPublic) == 0) {
      checks_[kRemoveUnused].enabled = false;
      checks_[kMarkAsComment].enabled = false;
    }
    Notify(Change::kChecks);
  });
}

// Each value that differs from the box's current one runs its click handler, so the paired boxes
// follow.
void FrmTallowmere::ApplyFirstStartDefaults() {
  SetCheck(kEntireProject, 0);
  SetCheck(kCheckDim, 1);
  SetCheck(kCheckPrivate, 1);
  SetCheck(kCheckPublic, 1);
  SetCheck(kRemoveUnused, 0);
  SetCheck(kFormatCode, 1);
  SetCheck(kRemoveComments, 0);
  SetCheck(kErrorHandlers, 1);
}

// --- module list ------------------------------------------------------------

ModuleList& FrmTallowmere::EditModules() {
  // The view is notified at once, before the caller edits the list it is handed.
  Notify(Change::kModules);
  return project.modules;
}

void FrmTallowmere::SelectRow(int index) {
  // -1 passes this check as well as any existing row.
  if (index < -1 || index >= project.modules.Count()) {
    throw MakeFailure(VbError::kInvalidPropertyValue);
  }
  // An equal row returns here, which ends the SelectRow and ListModules_Click recursion.
  if (project.modules.Selected() == index) return;
  project.modules.SetSelected(index);
  Notify(Change::kModules);
  ListModules_Click();
}

void FrmTallowmere::ListModules_Click() {
  Guard("ListModules_Click", [&] {
    // With Selected module set, a click picks the module a run takes; otherwise the list is pulled
    // back to state.ModuleIndex, whose SelectRow comes back here once and stops at the equal-row
    // check.
    if (Check(kSelectedModule) == 1) {
      state.ModuleIndex = static_cast<std::int16_t>(project.modules.Selected());
    } else {
      SelectRow(state.ModuleIndex);
    }
  });
}

void FrmTallowmere::SetModulesCaption(std::string caption) {
  modulesCaption_ = std::move(caption);
  Notify(Change::kModulesCaption);
}

// --- labels and status ----------------------------------------------------------

void FrmTallowmere::SetLabel(int label, std::string text) {
  // A label outside labels_ throws std::out_of_range, which Guard turns into a failure through
  // AsFailure.
  labels_.at(static_cast<std::size_t>(label)) = std::move(text);
  Notify(Change::kLabels);
}

void FrmTallowmere::EmptyLabels() {
  Guard("EmptyLabels", [&] {
    for (int label = 0; label < kLabelCount; ++label) SetLabel(label, "");
  });
}

const std::string& FrmTallowmere::StatusText() const {
  // Built once per scanning status into status_; the two names are views, so their strings must
  // last until this first read, which KeepStatusText forces.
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

void FrmTallowmere::SetStatus(std::string_view text, Rgb color) {
  statusColor_ = color;
  // Clearing scanning_ makes StatusText return this text rather than build one from stale names.
  scanning_ = false;
  status_.assign(text);
  Notify(Change::kStatus);
}

void FrmTallowmere::SetStatusText(std::string text) {
  scanning_ = false;
  status_ = std::move(text);
  Notify(Change::kStatus);
}

void FrmTallowmere::SetStatusColor(Rgb color) {
  statusColor_ = color;
  Notify(Change::kStatus);
}

// --- progress ---------------------------------------------------------------

void FrmTallowmere::SetProgressBar(std::int64_t total, std::int64_t done) {
  Guard("SetProgressBar", [&] { SetProgressValue(ProgressValueFor(total, done)); });
}

int FrmTallowmere::ProgressValueFor(std::int64_t total, std::int64_t done) const {
  // A total of 0 fails before any division is made.
  if (total == 0) throw MakeFailure(VbError::kDivisionByZero);
  // With a maximum of 100: total 3, done 1 gives 33.33, which rounds to 33; total 8, done 1 gives
  // 12.5, which rounds to 12.
  double p =
      static_cast<double>(progressMax_) * static_cast<double>(done) / static_cast<double>(total);
  // The default rounding mode sends a tie to the even neighbour.
  double rounded = std::nearbyint(p);
  // A result outside the 16-bit range is an overflow; the negated test also catches NaN, which
  // fails every comparison.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw MakeFailure(VbError::kOverflow);
  int n = static_cast<int>(rounded);
  // Values past the maximum are capped, so done above total shows 100, while negative values pass
  // through unchanged.
  if (progressMax_ < n) n = progressMax_;
  return n;
}

const std::string& FrmTallowmere::Caption() const {
  // Rebuilt only after SetProgressValue or ResetProgress cleared captionMade_; progress 42 reads
  // "Tallowmere - 42 %".
  if (!captionMade_) {
    caption_.assign("Tallowmere");
    if (progressInCaption_) caption_.append(" - ").append(std::to_string(progressValue_)).append(" %");
    captionMade_ = true;
  }
  return caption_;
}

void FrmTallowmere::FlushProgress() {
  // Only a SetProgressValue since the last flush has anything to tell; the flag is cleared before
  // telling.
  if (!progressDirty_) return;
  progressDirty_ = false;
  TellProgressIfMoved();
}

void FrmTallowmere::TellProgress() {
  // The told values let TellProgressIfMoved skip a repaint that would show the same display.
  progressTold_ = true;
  toldValue_ = progressValue_;
  toldInCaption_ = progressInCaption_;
  Notify(Change::kProgress);
  Notify(Change::kCaption);
}

void FrmTallowmere::SetPointer(MousePointer pointer) {
  if (pointer_ == pointer) return;
  pointer_ = pointer;
  Notify(Change::kPointer);
}

// --- boxes and events ---------------------------------------------------------

void FrmTallowmere::MsgBox(const std::string& text, MessageIcon icon, const std::string& title) {
  // Recorded before it shows, and pending progress is flushed so the view has been told the latest
  // value first.
  messages_.push_back({text, icon, title});
  FlushProgress();
  frontEnd_->ShowMessage(text, icon, title);
}

void FrmTallowmere::ShowErrorBox(const Failure& failure, std::string_view procedure) {
  errors_.push_back(
      {std::string(procedure), failure.Number(), failure.Description(), failure.Path()});
  FlushProgress();
  // The box as it always read, and on a line after it the file or folder it
  // concerns, when the failure names one.
  std::string text = ErrorBoxText(failure, procedure);
  if (!failure.Subject().empty()) text += "\r\n" + failure.Subject();
  frontEnd_->ShowMessage(text, MessageIcon::kCritical, "Tallowmere");
}

void FrmTallowmere::ClearRecords() {
  errors_.clear();
  messages_.clear();
}

void FrmTallowmere::ProcessEventsNow() {
  FlushProgress();
  frontEnd_->ProcessEvents();
}

void FrmTallowmere::RequestStop() {
  if (Running()) stopRequested_ = true;
}

void FrmTallowmere::BeginRun() {
  // Only the outermost BeginRun clears the last run's stop flag.
  if (runDepth_++ == 0) lastRunStopped_ = false;
}

void FrmTallowmere::EndRun() {
  // An inner run returns here, so the stop request holds for the outer one.
  if (--runDepth_ > 0) return;
  lastRunStopped_ = stopRequested_;
  stopRequested_ = false;
}

void FrmTallowmere::OnRunBegins() {
  // Counters are zeroed directly and the labels emptied separately, so a label shows nothing until
  // its first count.
  state.DimTotal = 0;
  state.PrivateTotal = 0;
  state.PublicTotal = 0;
  state.DimUnused = 0;
  state.PrivateUnused = 0;
  state.PublicUnused = 0;
  findings.clear();
  madePrivate_.clear();
  EmptyLabels();
  ChecksEnabled(false);
}

void FrmTallowmere::OnModuleBegins(int row) {
  // Set before SelectRow so that, with Selected module clear, the click handler pulls the list to
  // this same row rather than back to an earlier one.
  state.ModuleIndex = static_cast<std::int16_t>(row);
  SelectRow(row);
}

void FrmTallowmere::OnRunEnds() {
  SetPointer(MousePointer::kDefault);
  // Progress is reset before the boxes are enabled again.
  ResetProgress();
  ChecksEnabled(true);
}

void FrmTallowmere::ShowResult(RunResult result) {
  const std::optional<int> made = result.MadePrivate();
  // An absent count leaves the text empty.
  madePrivate_ = made ? std::to_string(*made) : std::string();
  Notify(Change::kLabels);
  for (int label = 0; label < kLabelCount; ++label) {
    // result.counters is read in Label order, one entry per label; the label texts are not set
    // here.
    CounterOf(state, static_cast<Label>(label)) = result.counters[static_cast<std::size_t>(label)];
  }
  findings = std::move(result.findings);
}

void FrmTallowmere::ShowCount(Label label, std::optional<std::int32_t> value) {
  // Without a value the label is emptied and the counter left as it was.
  if (value) CounterOf(state, label) = *value;
  SetLabel(label, value ? std::to_string(*value) : std::string());
}

}  // namespace tallowmere
