/*
 * Reads the number each of the window's count labels shows into RunCounts, leaving an empty
 * label's value unset.
 */
#include "core/run/shown_counts.h"

#include <string>

namespace tallowmere {

RunCounts ShownCounts(const FrmTallowmere& w) {
  RunCounts counts;
  for (int label = 0; label < kLabelCount; ++label) {
    const std::string& text = w.LabelText(label);
    if (!text.empty()) counts.values[static_cast<std::size_t>(label)] = std::stoi(text);
  }
  return counts;
}

}  // namespace tallowmere
