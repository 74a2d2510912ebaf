#pragma once

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace tallowmere {

struct RunResult;

// The options that make a run a step of a CI job: a verdict in the exit
// status, a working copy away from the project, a report for code scanning.
struct GateOptions {
  bool check = false;         // exit 3 when anything was judged unused or made private
  std::string workingFolder;  // in place of Clean_<folder> when not empty
  std::string sarif;          // a SARIF log of the findings goes here when not empty
};

void AddGateOptions(CLI::App& app, GateOptions& options);

// The exit status of a run: 1 after an error box or a critical message (a
// file that could not be copied, a working folder in use), else 3 when
// --check found anything, else 0.
int RunExitStatus(const GateOptions& options, bool errorShown, bool anythingFound);

// Whether a run found anything a check fails for.
bool AnyFault(const RunResult& result);

}  // namespace tallowmere
