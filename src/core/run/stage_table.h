#pragma once

#include <optional>
#include <span>
#include <string>

namespace tallowmere {

class FrmTallowmere;

// One stage of CheckModule. A stage either rewrites the working file itself
// (Rewrite) or gives the module's new text back for the run to write
// (Produce; nullopt when it failed, and then nothing is written).
struct Stage {
  const char* opening;  // the status text before the module's name
  int check;            // the option box that enables it, or -1 for always
  void (*Rewrite)(FrmTallowmere& w, const std::string& fileName);
  std::optional<std::string> (*Produce)(FrmTallowmere& w, const std::string& fileName);
  void (*ShowCounts)(FrmTallowmere& w);  // labels set afterwards, or null
};

// The stages in their fixed order.
std::span<const Stage> Stages();

}  // namespace tallowmere
