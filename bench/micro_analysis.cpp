// The analyses' hot functions on generated code after the first cleaning:
// the usage test, the declared-name extraction and the use counts.
#include <benchmark/benchmark.h>

#include "core/analysis/declared_names.h"
#include "core/analysis/usage_index.h"
#include "core/analysis/usage_test.h"
#include "core/analysis/use_counts.h"
#include "core/base/row_table.h"
#include "core/steps/step_events.h"
#include "core/stage_api/stage_events.h"
#include "micro_inputs.h"

namespace tallowmere::bench {
namespace {

const Sample& ClassModule() { return TheSamples().Module(gen::ModuleKind::kClass); }

// Every line of a module against each of its Private names: what the Private
// analysis's literal count does.
void BM_IsVarTrue(benchmark::State& state) {
  const Sample& s = ClassModule();
  for (auto _ : state) {
    long long uses = 0;
    for (const std::string& name : s.privateNames) {
      for (const std::string& line : s.cleanedLines) uses += IsVarTrue(line, name) ? 1 : 0;
    }
    benchmark::DoNotOptimize(uses);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<long long>(s.privateNames.size() * s.cleanedLines.size()));
}
BENCHMARK(BM_IsVarTrue);

void BM_GetDecls(benchmark::State& state, const char* keyword) {
  const Sample& s = ClassModule();
  for (auto _ : state) {
    std::size_t found = 0;
    for (const std::string& line : s.cleanedLines) found += GetDecls(s.objects, line, keyword).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(s.cleanedLines.size()));
}
BENCHMARK_CAPTURE(BM_GetDecls, Dim, "Dim");
BENCHMARK_CAPTURE(BM_GetDecls, Private, "Private");
BENCHMARK_CAPTURE(BM_GetDecls, Public, "Public");

RowTable Table(const std::vector<std::string>& rows) {
  RowTable table;
  for (const std::string& row : rows) table.Append(row);
  return table;
}

// The Private analysis's count: every row of the module for every name;
// argument 1 takes the literal loops, 0 the word index.
void BM_CountUsesInRows(benchmark::State& state) {
  const Sample& s = ClassModule();
  const RowTable rows = Table(s.cleanedLines);
  const RowTable names = Table(s.privateNames);
  const bool literal = state.range(0) != 0;
  StepEvents events(TheSamples().Run());
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountUsesInRows(rows, names.Rows(), literal, events));
  }
  state.SetItemsProcessed(state.iterations() * rows.Count());
}
BENCHMARK(BM_CountUsesInRows)->Arg(0)->Arg(1);

void BM_UsageIndexBuild(benchmark::State& state) {
  const Sample& s = ClassModule();
  for (auto _ : state) {
    UsageIndex index(std::vector<std::string_view>(s.cleanedLines.begin(), s.cleanedLines.end()));
    benchmark::DoNotOptimize(index.LineCount());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(s.cleanedLines.size()));
}
BENCHMARK(BM_UsageIndexBuild);

// The Public analysis's cross-module count through indexes already built:
// one module's Public names looked up in every other module.
void BM_UsageIndexCrossModule(benchmark::State& state) {
  const auto& all = TheSamples().All();
  std::vector<UsageIndex> indexes;
  for (const Sample& s : all) {
    indexes.emplace_back(
        std::vector<std::string_view>(s.cleanedLines.begin(), s.cleanedLines.end()));
  }
  const Sample& analysed = ClassModule();
  for (auto _ : state) {
    long long uses = 0;
    for (const UsageIndex& index : indexes) {
      for (const std::string& name : analysed.publicNames) uses += index.CountUses(name);
    }
    benchmark::DoNotOptimize(uses);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<long long>(analysed.publicNames.size() * indexes.size()));
}
BENCHMARK(BM_UsageIndexCrossModule);

}  // namespace
}  // namespace tallowmere::bench
