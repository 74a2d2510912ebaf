/*
 * Sums the unused counters of a run and reads the counts back from the window's labels.
 */
#include "core/run/run_counts.h"

#include <string>

namespace tallowmere {

std::int32_t RunCounts::Unused() const {
  std::int32_t unused = 0;
  // A label that holds no value adds zero.
  for (int label : kUnusedLabels) unused += values[static_cast<std::size_t>(label)].value_or(0);
  return unused;
}

RunCounts ShownCounts(const FrmTallowmere& w) {
  RunCounts counts;
  for (int label = 0; label < kLabelCount; ++label) {
    const std::string& text = w.LabelText(label);
    // An empty label stays without a value; std::stoi throws when the text does not start with a
    // number.
    if (!text.empty()) counts.values[static_cast<std::size_t>(label)] = std::stoi(text);
  }
  return counts;
}

}  // namespace tallowmere
