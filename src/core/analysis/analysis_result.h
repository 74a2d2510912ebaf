#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/declared_names.h"
#include "core/base/failure.h"
#include "core/project/keep_list.h"
#include "core/project/line_map.h"
#include "core/stage_api/finding.h"

namespace tallowmere {

// What an analysis reads besides the module's text.
struct AnalysisInput {
  std::string fileName;                  // the module's row, for the findings
  std::span<const std::string> objects;  // the module's objects, from its first cleaning
  bool remove = false;                   // kRemoveUnused: leave unused rows out, not marked
  std::string_view lineBreak = "\r\n";
  // Count uses with the original's literal loops instead of the word
  // index: slower, for proving both give the same output.
  bool literalCounting = false;
  // What the user keeps by name (none: nothing).
  const KeepList* keep = nullptr;
  // Lines of a procedure's own body are no uses of its name.
  bool ignoreSelfUses = false;
  // Whether this module's Sub Main is where the program starts.
  SubMain subMain = SubMain::kStarts;
};

// The declarations a module-level analysis found (the original's ListNames
// and ListIndex) and the uses it counted (ListN, ListNSource), declaration
// by declaration.
struct Declarations {
  std::vector<std::string> names;
  std::vector<int> rows;     // each name's 0-based row in the module
  std::vector<int> uses;     // Private: rows of the module; Public: lines of the other modules
  std::vector<int> ownUses;  // Public: rows of its own module
};

// A module's new text from one analysis, with what it judged. The findings
// join the model's list only once the text has been written.
struct AnalysisResult {
  std::string text;
  // For each line of text, the line of the module's text it came from: a
  // marked row stays where it was, a removed one is left out.
  LineMap map;
  std::vector<Finding> findings;
  int declared = 0;  // the declarations judged
  int unused = 0;
  int madePrivate = 0;  // Public declarations made Private
  Declarations declarations;
};

// Raises the 16-bit overflow a use count past 32767 is.
inline void CheckCount(long long count) {
  if (count > kMaxRows) throw MakeFailure(VbError::kOverflow);
}

}  // namespace tallowmere
