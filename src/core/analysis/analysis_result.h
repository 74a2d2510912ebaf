#pragma once

#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"

namespace tallowmere {

// A module's new text from one analysis, with what it judged. The findings
// join the model's list only once the text has been written.
struct AnalysisResult {
  std::string text;
  std::vector<Finding> findings;
};

// Raises the 16-bit overflow a use count past 32767 is.
inline void CheckCount(long long count) {
  if (count > kMaxRows) throw MakeFailure(VbError::kOverflow);
}

}  // namespace tallowmere
