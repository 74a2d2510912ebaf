#pragma once

#include <cstdio>
#include <string>

#include "core/run/front_end.h"

namespace tallowmere {

class FrmTallowmere;

// The command line's view of the model: status texts, messages and error
// boxes go to stderr; a progress bar too when stderr is a terminal.
class CliFrontEnd : public FrontEnd {
 public:
  struct Settings {
    bool quiet = false;
    bool json = false;
    bool progress = false;  // stderr is a terminal
  };
  CliFrontEnd(Settings settings, std::FILE* err) : settings_(settings), err_(err) {}
  void Attach(FrmTallowmere& w) { w_ = &w; }

  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  void ModelChanged(Change what) override;
  // Turns a Ctrl+C into the model's stop request.
  void ProcessEvents() override;

 private:
  void ShowProgress();
  void ClearProgress();

  Settings settings_;
  std::FILE* err_;
  FrmTallowmere* w_ = nullptr;
  bool progressShown_ = false;
};

// Text from the project (Windows-1252) made fit for a UTF-8 terminal or JSON:
// valid UTF-8 stays as it is.
std::string DisplayText(const std::string& text);

}  // namespace tallowmere
