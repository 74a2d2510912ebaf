#include "core/steps/public_step.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/analysis/use_counts.h"
#include "core/project/line_source.h"
#include "core/project_run/project_run.h"
#include "core/steps/analysis_step.h"
#include "core/steps/step_events.h"
#include "core/steps/uses_in_files.h"

namespace tallowmere {

void SearchPublic(ProjectRun& run, const std::string& fileName,
                  std::span<const std::string> objects) {
  RunAnalysisStage(run, "SearchPublic", fileName, [&](std::string_view text) {
    StepEvents events(run);
    RunOtherModules others(run, fileName);
    return SearchPublicText(text, AnalysisInputOf(run, fileName, objects), others, events);
  });
}

std::vector<int> WorkingFolderModules::CountUses(std::span<const std::string> names) {
  UsesInFiles uses(run_, names, fileName_);
  RunEvents& events = run_.events;
  const int modules = run_.project.modules.Count();
  // A view that reads the status only when it draws sees none of the pairs
  // scanned between two draws.
  const bool everyScan = events.WantsEveryScan();
  // This loop runs once per module for every module analysed: it makes no
  // text of its own.
  try {
    for (int i = 0; i < modules; ++i) {
      if (!everyScan) i = uses.PassUnchanged(i);
      // Judged as if it were not in the project: the user asked so.
      if (run_.project.IsMissing(run_.project.modules.Row(i))) continue;
      const std::optional<std::int64_t> total = uses.Open(i);
      if (!total) continue;
      events.ResetProgress();
      events.ShowScanning(run_.project.modules.Row(i), fileName_);
      uses.Read(*total);
    }
  } catch (...) {
    events.KeepStatusText();
    uses.CheckSoFar();
    throw;
  }
  events.KeepStatusText();
  return uses.Counts();
}

// A context module is another project's: it is read as it stands, never
// cleaned, and its lines count as the project's own other modules' do.
std::vector<int> RunOtherModules::CountUses(std::span<const std::string> names) {
  std::vector<int> counts = project_.CountUses(names);
  for (const std::string& path : run_.context.modules) {
    const auto text = run_.project.files.Read(path);
    LineSource lines(*text);
    while (!lines.AtEnd()) AddLineUses(lines.ReadLine(), names, counts);
  }
  return counts;
}

}  // namespace tallowmere
