#pragma once

#include <cstdio>
#include <string>

#include "core/base/front_end.h"

namespace tallowmere {

class FrmTallowmere;

// Stands in front of a front end while a script drives it: a box, which
// would wait for a click that never comes, is written to a stream instead
// and taken as answered with its default, OK (the only answer any box has).
// Everything else reaches the front end behind.
class UnattendedFrontEnd : public FrontEnd {
 public:
  UnattendedFrontEnd(FrontEnd& behind, std::FILE* out) : behind_(behind), out_(out) {}

  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  void ProcessEvents() override { behind_.ProcessEvents(); }
  void ModelChanged(Change what) override { behind_.ModelChanged(what); }
  bool WantsEveryScan() const override { return behind_.WantsEveryScan(); }

 private:
  FrontEnd& behind_;
  std::FILE* out_;
};

// What a box says on one line or more: its title, then its text with each
// line break as a new line.
std::string UnattendedBoxText(const std::string& text, const std::string& title);

// The exit status after a script's commands: 1 once an error box was shown.
int UnattendedExitStatus(const FrmTallowmere& w);

}  // namespace tallowmere
