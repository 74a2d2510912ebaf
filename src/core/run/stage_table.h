#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/base/row_table.h"

namespace tallowmere {

class FrmTallowmere;

// One stage of CheckModule, which does one of three kinds of work (the other
// two are null): the first cleaning (Clean) rewrites the working file and
// gives the module's objects, failed or not, to the analyses after it; an
// analysis (Analyse) rewrites the working file itself; a transform (Produce)
// gives the module's new text back for the run to write (nullopt when it
// failed, and then nothing is written).
struct Stage {
  const char* opening;  // the status text before the module's name
  int check;            // the option box that enables it, or -1 for always
  RowTable (*Clean)(FrmTallowmere& w, const std::string& fileName);
  void (*Analyse)(FrmTallowmere& w, const std::string& fileName,
                  std::span<const std::string> objects);
  std::optional<std::string> (*Produce)(FrmTallowmere& w, const std::string& fileName);
  void (*ShowCounts)(FrmTallowmere& w);  // labels set afterwards, or null
};

// The stages in their fixed order.
std::span<const Stage> Stages();

}  // namespace tallowmere
