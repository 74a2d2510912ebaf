#pragma once

#include <string>

namespace tallowmere {

// A declaration an analysis judged unused or made private, or one the user
// keeps that it would have judged so.
struct Finding {
  std::string module;  // the module's file name, its row in the module list
  int line = 0;        // 1-based, in the file that analysis read
  std::string name;
  std::string kind;      // "Dim", "Private", "Public", "Static", "Global" or "Friend"
  std::string verdict;   // "unused", "made private" or "kept"
  bool removed = false;  // its row was left out rather than marked
  // Where the name stands in the user's own file (ModulePath), 1-based; 0
  // when the row could not be followed back to it.
  int originalLine = 0;
  int column = 0;
  // The row's 1-based line in the working copy when the run ended; 0 when
  // the row is gone.
  int workingLine = 0;
  int trace = -1;  // its handle in the line tracker
  // Kept by the user: reported, but no fault for a gate to fail on.
  bool Kept() const { return verdict == "kept"; }
};

}  // namespace tallowmere
