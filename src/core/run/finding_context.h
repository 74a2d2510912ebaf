#pragma once

#include <string>

#include "core/stage_api/finding.h"

namespace tallowmere {

class FrmTallowmere;

// What the findings windows (Qt and Win32) show of the last run's findings,
// worked out here so that both show the same.

// What became of the declaration's row: "marked", "removed" or "changed";
// "unchanged" for a procedure left without a handler.
std::string RowFate(const Finding& finding);

// The count beside the filter: "12 findings", "1 finding", or "3 of 12
// findings" while the filter hides some.
std::string FindingsCount(int shown, int all);

// The lines shown on each side of the finding's line.
inline constexpr int kContextLines = 5;

// A finding's place and the numbered lines around it, as UTF-8. A row still
// in the working copy is shown there; a removed one where it stood in the
// user's own file, which is only read. The finding's line is marked with
// ">"; each line ends with "\n".
struct FindingContext {
  std::string place;  // "PATH, line N", and " (removed from the working copy)"
  std::string lines;  // or "The file cannot be read."
  bool readable = false;
  int markedLine = 0;  // the finding's line among the lines, from 0
};

// module is the finding's row in the module list; line its line in the
// user's file, workingLine in the working copy (0 when the row is gone).
FindingContext ContextOf(FrmTallowmere& w, const std::string& module, int line, int workingLine);

}  // namespace tallowmere
