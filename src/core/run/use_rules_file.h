#pragma once

#include <string>
#include <string_view>

#include "core/base/code_layout.h"

namespace tallowmere {

// What the windows' Options menu says counts as a use, kept from one use of
// the window to the next: whether a procedure's own body names it, and the
// keep list's file. They lie in a small text file of their own beside the
// options file, whose ten records stay as they are, one "Key=value" line
// each with a CRLF:
//
//   IgnoreSelfUses=1
//   KeepList=C:\Team\keep.txt
//   IgnoreMissing=1
//   Layout=structured
//
// Lines with other keys are passed over, so that later options can join.
inline constexpr const char* kUseRulesFileName = "UseRules.txt";

struct UseRules {
  // The lines of a procedure's own body are no uses of its name.
  bool ignoreSelfUses = false;
  // The keep list's file, as chosen; empty for none.
  std::string keepListPath;
  // The project is judged as if its missing modules were not in it.
  bool ignoreMissing = false;
  // How the formatter lays out the code: not a rule of uses, but chosen in
  // the same menu and kept with them.
  CodeLayout layout = CodeLayout::kClassic;

  // No option used: what a window that was never told shows.
  bool Default() const {
    return !ignoreSelfUses && keepListPath.empty() && !ignoreMissing &&
           layout == CodeLayout::kClassic;
  }
  bool operator==(const UseRules&) const = default;
};

// The file that goes with the options file at userDataPath.
std::string UseRulesPath(const std::string& userDataPath);

// The file's text for rules, and the rules a text gives (missing lines
// leave the defaults; a value other than 1 leaves self uses counted).
std::string UseRulesText(const UseRules& rules);
UseRules ParseUseRules(std::string_view text);

// The rules stored at path: the defaults when no file is there. A file that
// cannot be read raises the file layer's failure.
UseRules ReadUseRules(const std::string& path);
// Stores the rules at path, replacing the file whole. Someone who never
// chose leaves no file: nothing is written for the defaults while no file
// is there.
void StoreUseRules(const std::string& path, const UseRules& rules);

}  // namespace tallowmere
