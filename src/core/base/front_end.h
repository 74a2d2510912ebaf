#pragma once

#include <string>

namespace tallowmere {

enum class MessageIcon { kNone, kInformation, kCritical };

// What changed in the model, so a view repaints only that part.
enum class Change {
  kChecks,
  kModules,
  kModulesCaption,
  kLabels,
  kStatus,
  kProgress,
  kCaption,
  kPointer,
};

// The one interface between the engine and a front end (the Qt window, the
// command line, a test).
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // A modal message box with an OK button.
  virtual void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) = 0;
  // Lets the front end handle pending input and repaint during long work.
  virtual void ProcessEvents() {}
  // The model changed; progress and caption changes arrive throttled.
  virtual void ModelChanged(Change /*what*/) {}
  // Whether the front end takes the status of each module the Public
  // analysis scans as it is set (a recorder of the texts). A view that reads
  // the status only when it draws (in ProcessEvents, or for a message box)
  // says no: the modules scanned between two draws then pass as one step,
  // and it is told of the one standing when it draws.
  virtual bool WantsEveryScan() const { return true; }
};

// A front end that shows nothing: for tests and batch use.
class SilentFrontEnd : public FrontEnd {
 public:
  void ShowMessage(const std::string&, MessageIcon, const std::string&) override {}
  bool WantsEveryScan() const override { return false; }
};

}  // namespace tallowmere
