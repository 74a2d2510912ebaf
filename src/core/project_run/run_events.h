#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/failure.h"
#include "core/base/front_end.h"
#include "core/stage_api/count_label.h"

namespace tallowmere {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kDarkRed{192, 0, 0};
inline constexpr Rgb kDarkBlue{0, 0, 192};

enum class MousePointer { kDefault, kHourglass };

// One procedure error box that was shown.
struct ErrorRecord {
  std::string procedure;
  int number = 0;
  std::string description;
  std::string path;  // the file or folder it concerns, when the failure named one
};

// One plain message box that was shown.
struct MessageRecord {
  std::string text;
  MessageIcon icon = MessageIcon::kNone;
  std::string title;
};

// What opening a project and the run of one project tell while they work,
// at the moments the window shows it: the status line, the count labels,
// the progress bar, the boxes, and the run's own course. The window's model
// shows them on its controls; the command line on its progress line and
// stderr; a test records them. A run reads nothing back but the status it
// last showed and whether it was asked to stop.
class RunEvents {
 public:
  virtual ~RunEvents() = default;

  // --- the run's course ---
  // The counts are about to start from 0 and the options hold still.
  virtual void OnRunBegins() {}
  // A whole-project run comes to the module of this row of the list.
  virtual void OnModuleBegins(int /*row*/) {}
  // A whole-project run has gone through every row.
  virtual void OnModulesWalked() {}
  // The run is over (not told when it failed at its own level).
  virtual void OnRunEnds() {}

  // --- the status line ---
  virtual void ShowStatus(std::string_view text, Rgb color) = 0;
  // The text alone; the colour stays.
  virtual void ShowStatusText(std::string_view text) = 0;
  // The status while otherModule is scanned for the uses of fileName's
  // Public declarations, in dark red: set for every other module of every
  // module, so its text is made only when shown. Both names stay unchanged
  // until the next status or KeepStatusText.
  virtual void ShowScanning(std::string_view otherModule, std::string_view fileName) = 0;
  // Makes a scanning status's text now, before the names it was set from go.
  virtual void KeepStatusText() {}
  // The status line's text as it stands.
  virtual std::string StatusShown() const = 0;
  // Whether each scanning status is wanted as it is set; a view that reads
  // the status only when it draws says no, and the modules scanned between
  // two draws pass as one step.
  virtual bool WantsEveryScan() const { return true; }

  // --- the counts ---
  // The label shows value, or nothing.
  virtual void ShowCount(Label label, std::optional<std::int32_t> value) = 0;

  // --- the progress bar, the window's events and the pointer ---
  virtual void ResetProgress() = 0;
  // The progress bar's value, 0 to 100.
  virtual void ShowProgress(int value) = 0;
  // Lets the front end process its events; throttled to a few calls a
  // second by the one who shows them.
  virtual void DoEvents() = 0;
  // How many calls of DoEvents from now on return at once; a loop that
  // passes over steps without calling it tells how many it passed.
  virtual int EventsBeforeClock() const { return 0; }
  virtual void SkipEvents(int /*calls*/) {}
  virtual void ShowPointer(MousePointer /*pointer*/) {}

  // --- boxes ---
  virtual void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) = 0;
  virtual void ShowErrorBox(const Failure& failure, std::string_view procedure) = 0;

  // --- opening ---
  // The project's module list changed, or its caption.
  virtual void OnModulesChanged() {}
  virtual void ShowModulesCaption(const std::string& /*caption*/) {}
  // Opening selects the only row of a one-module list.
  virtual void SelectModule(int /*row*/) {}
  // Whether opening notes on the status line, rather than in a box, what it
  // went on without and the user will not miss: the project's workspace
  // file, which is each user's own and rarely kept with the project. A
  // window says yes, so that opening a project from version control does
  // not stop at a box; the command line keeps the message.
  virtual bool NotesOnStatusLine() const { return false; }

  // A stop was asked for: the run ends after the current stage.
  virtual bool StopRequested() const { return false; }
};

}  // namespace tallowmere
