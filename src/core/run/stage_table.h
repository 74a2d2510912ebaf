#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/base/row_table.h"
#include "core/project_run/run_options.h"
#include "core/stage_api/count_label.h"

namespace tallowmere {

class ProjectRun;

// One stage of CheckModule, which does one of three kinds of work (the other
// two are null): the first cleaning (Clean) rewrites the working file and
// gives the module's objects, failed or not, to the analyses after it; an
// analysis (Analyse) rewrites the working file itself; a transform (Produce)
// gives the module's new text back for the run to write (nullopt when it
// failed, and then nothing is written).
struct Stage {
  const char* opening;          // the status text before the module's name
  bool RunOptions::*option;     // the option that enables it, or null for always
  RowTable (*Clean)(ProjectRun& run, const std::string& fileName);
  void (*Analyse)(ProjectRun& run, const std::string& fileName,
                  std::span<const std::string> objects);
  std::optional<std::string> (*Produce)(ProjectRun& run, const std::string& fileName);
  // The kind whose labels (its total, then its unused) show the counters
  // afterwards, if any.
  std::optional<Label> counts;

  bool Enabled(const RunOptions& options) const { return option == nullptr || options.*option; }
};

// The stages in their fixed order.
std::span<const Stage> Stages();

}  // namespace tallowmere
