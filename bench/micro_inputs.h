#pragma once

#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/project_run/project_run.h"
#include "genproject/project_plan.h"

namespace tallowmere::bench {

// A generated module as the stages meet it: its text as written, and after
// the first cleaning (joined lines, one name per declaration), which is what
// the analyses and the formatter read, with the module's objects that the
// first cleaning gives them.
struct Sample {
  std::string fileName;
  std::string raw;
  std::string cleaned;
  std::vector<std::string> objects;
  std::vector<std::string> rawLines;
  std::vector<std::string> cleanedLines;
  std::vector<std::string> dimNames, privateNames, publicNames;
};

class Samples {
 public:
  Samples();
  // The first module of that kind in a generated project of 20000 lines in
  // 10 modules; the same on every run.
  const Sample& Module(gen::ModuleKind kind) const;
  // Every module of that project, cleaned, for the cross-module counts.
  const std::vector<Sample>& All() const { return all_; }
  // A run on a model, whose events the stages tell as a run does.
  ProjectRun& Run() { return run_; }

 private:
  SilentFrontEnd view_;
  FrmTallowmere w_{view_};
  RunOptions options_;
  RunResult result_;
  ProjectRun run_{options_, w_.project, w_.context, w_, result_};
  std::vector<Sample> all_;
  std::vector<gen::ModuleKind> kinds_;
};

// Built once, on first use.
Samples& TheSamples();

std::vector<std::string> SplitLines(const std::string& text);

}  // namespace tallowmere::bench
