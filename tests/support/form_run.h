#pragma once

#include <utility>

#include "core/form/form_options.h"
#include "core/form/frm_tallowmere.h"
#include "core/project_run/project_run.h"

namespace tallowmere::testing {

// A run of the model's project with the options its boxes give, told on the
// model, for a test that calls one step as a run started from the window
// would: SearchDim(FormRun(w), ...). The findings it made join the model's
// when it ends.
class FormRun {
 public:
  explicit FormRun(FrmTallowmere& w)
      : w_(w), options_(RunOptionsOf(w)), run_(options_, w.project, w.context, w, result_) {}
  ~FormRun() {
    w_.findings.insert(w_.findings.end(), result_.findings.begin(), result_.findings.end());
  }
  FormRun(const FormRun&) = delete;
  FormRun& operator=(const FormRun&) = delete;

  operator ProjectRun&() { return run_; }
  ProjectRun& Run() { return run_; }
  RunOptions& Options() { return options_; }

 private:
  FrmTallowmere& w_;
  RunOptions options_;
  RunResult result_;
  ProjectRun run_;
};

}  // namespace tallowmere::testing
