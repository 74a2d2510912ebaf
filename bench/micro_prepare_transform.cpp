// Line verification on the code lines of generated modules, the procedure
// boundaries and the formatter on a whole cleaned module.
#include <benchmark/benchmark.h>

#include "core/base/procedure_boundaries.h"
#include "core/steps/step_events.h"
#include "core/prepare/line_verification.h"
#include "core/stage_api/stage_events.h"
#include "core/transform/code_formatter.h"
#include "micro_inputs.h"

namespace tallowmere::bench {
namespace {

// The lines the first cleaning hands to VerifyLine: code after the header,
// neither empty nor blanks only (continued lines are taken as they stand).
std::vector<std::string> CodeLines(const Sample& s) {
  std::vector<std::string> lines;
  bool header = true;
  for (const std::string& line : s.rawLines) {
    if (line.starts_with("Attribute VB") || line.starts_with("Option Explicit")) header = false;
    if (header || line.find_first_not_of(' ') == std::string::npos) continue;
    lines.push_back(line);
  }
  return lines;
}

void BM_VerifyLine(benchmark::State& state) {
  const Sample& s = TheSamples().Module(gen::ModuleKind::kStandard);
  ProjectRun& run = TheSamples().Run();
  StepEvents events(run);
  const std::vector<std::string> lines = CodeLines(s);
  const bool moduleLevel = state.range(0) != 0;
  std::string line;
  for (auto _ : state) {
    std::size_t size = 0;
    for (const std::string& original : lines) {
      line = original;
      size += VerifyLine(line, moduleLevel, run.options.lineBreak, events).size();
    }
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_VerifyLine)->Arg(0)->Arg(1);

// Every line of a cleaned module through both procedure-boundary tests, as
// the Dim analysis and the error-handler stage ask them.
void BM_ProcedureBoundaries(benchmark::State& state) {
  const Sample& s = TheSamples().Module(gen::ModuleKind::kClass);
  for (auto _ : state) {
    std::size_t found = 0;
    for (const std::string& line : s.cleanedLines) {
      found += ProcedureBegin(line).size() + (ProcedureEnd(line) ? 1 : 0);
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(s.cleanedLines.size()));
}
BENCHMARK(BM_ProcedureBoundaries);

void BM_FormatText(benchmark::State& state) {
  const Sample& s = TheSamples().Module(gen::ModuleKind::kForm);
  for (auto _ : state) benchmark::DoNotOptimize(FormatText(s.cleaned));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(s.cleaned.size()));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(s.cleanedLines.size()));
}
BENCHMARK(BM_FormatText);

}  // namespace
}  // namespace tallowmere::bench
