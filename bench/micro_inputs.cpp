/*
 * Builds the generated project the micro benchmarks measure: each module is generated, passed
 * through the first cleaning, split into lines and searched for the names it declares. TheSamples
 * holds the one instance, and Module and All hand out its samples by reference, so a benchmark can
 * keep them for the whole run.
 */
#include "micro_inputs.h"

#include "core/analysis/declared_names.h"
#include "core/prepare/first_cleaning.h"
#include "core/stage_api/stage_events.h"
#include "core/steps/first_cleaning_step.h"
#include "core/steps/step_events.h"
#include "genproject/module_writer.h"

namespace tallowmere::bench {

// Cuts at each "\n" and drops one "\r" before it, so "a\r\nb" gives "a" and "b"; a final newline
// adds no empty last line, and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

Samples::Samples() {
  gen::PlanOptions options;
  options.modules = 10;
  options.lines = 20000;
  options.seed = 1;
  const gen::ProjectPlan plan = gen::MakePlan(options);
  for (int i = 0; i < static_cast<int>(plan.modules.size()); ++i) {
    const gen::ModulePlan& module = plan.modules[static_cast<std::size_t>(i)];
    Sample s;
    s.fileName = module.fileName;
    s.raw = gen::WriteModule(plan, i).text;
    RowTable objects;
    // Each module gets its own events and object table; the objects the first cleaning gathers
    // become s.objects, which GetDecls needs below.
    StepEvents events(run_);
    s.cleaned = FirstCleaningText(s.raw, CleaningInputOf(run_, s.fileName), events, objects);
    s.objects = objects.Rows();
    s.rawLines = SplitLines(s.raw);
    s.cleanedLines = SplitLines(s.cleaned);
    for (const std::string& line : s.cleanedLines) {
      // One line may add to several lists; an empty name means the line declares nothing under
      // that keyword.
      if (auto name = GetDecls(s.objects, line, "Dim"); !name.empty()) s.dimNames.push_back(name);
      if (auto name = GetDecls(s.objects, line, "Private"); !name.empty()) s.privateNames.push_back(name);
      if (auto name = GetDecls(s.objects, line, "Public"); !name.empty()) s.publicNames.push_back(name);
    }
    all_.push_back(std::move(s));
    kinds_.push_back(module.kind);
  }
}

const Sample& Samples::Module(gen::ModuleKind kind) const {
  for (std::size_t i = 0; i < all_.size(); ++i) {
    if (kinds_[i] == kind) return all_[i];
  }
  // With no module of that kind, the first module is returned.
  return all_.front();
}

Samples& TheSamples() {
  // A function-local static, so the project is generated on the first call and shared by every
  // later one.
  static Samples samples;
  return samples;
}

}  // namespace tallowmere::bench
