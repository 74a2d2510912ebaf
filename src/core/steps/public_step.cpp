#include "core/steps/public_step.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/analysis/analysis_result.h"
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

namespace {

// Each context module read through the project's word index, as the
// project's own modules are: the same files for every module analysed, each
// indexed once a run however many declarations look them up.
std::vector<long long> IndexedContextUses(ProjectRun& run, std::span<const std::string> names) {
  UsageIndexCache& index = UsageIndexesOf(run.project);
  std::vector<std::uint32_t> files;
  files.reserve(run.context.modules.size());
  for (const std::string& path : run.context.modules) {
    files.push_back(index.Refresh(run.project.files, path).file);
  }
  return index.CountUses(names, files);
}

}  // namespace

// A context module is another project's: it is read as it stands, never
// cleaned, and its lines count as the project's own other modules' do.
std::vector<int> RunOtherModules::CountUses(std::span<const std::string> names) {
  std::vector<int> counts = project_.CountUses(names);
  if (run_.context.modules.empty()) return counts;
  if (run_.options.literalCounting) {
    for (const std::string& path : run_.context.modules) {
      const auto text = run_.project.files.Read(path);
      LineSource lines(*text);
      while (!lines.AtEnd()) AddLineUses(lines.ReadLine(), names, counts);
    }
    return counts;
  }
  const std::vector<long long> context = IndexedContextUses(run_, names);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const long long total = counts[i] + context[i];
    CheckCount(total);
    counts[i] = static_cast<int>(total);
  }
  return counts;
}

}  // namespace tallowmere
