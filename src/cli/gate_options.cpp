/*
 * Adds the CI gate options to the app and turns a run's outcome into its exit status.
 */
#include "cli/gate_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "core/project_run/run_result.h"

namespace tallowmere {

void AddGateOptions(CLI::App& app, GateOptions& o) {
  app.add_flag("--check", o.check,
               "exit with status 3 when anything was judged unused or made private, listing it "
               "as --list does; the analyses run until stable, as with --until-stable; the "
               "working copy goes to a temporary folder, removed afterwards, unless "
               "--working-folder is given");
  app.add_option("--working-folder", o.workingFolder,
                 "make the working copy in DIR instead of Clean_<folder> beside the project")
      ->option_text("DIR");
  app.add_option("--sarif", o.sarif, "write the findings as a SARIF 2.1.0 log to FILE")
      ->option_text("FILE");
}

int RunExitStatus(const GateOptions& options, bool errorShown, bool anythingFound) {
  // An error comes first: the status is 1 even when findings exist and --check is set.
  if (errorShown) return 1;
  // Findings without --check still give 0, so only a check turns them into a failing status.
  return options.check && anythingFound ? 3 : 0;
}

bool AnyFault(const RunResult& result) {
  // True as soon as any finding reports a fault. An empty findings list gives false.
  return std::any_of(result.findings.begin(), result.findings.end(),
                     [](const Finding& f) { return f.Fault(); });
}

}  // namespace tallowmere
