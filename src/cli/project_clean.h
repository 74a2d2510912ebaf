#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/cli_request.h"
#include "core/project/keep_list.h"
#include "core/project_run/project.h"
#include "core/project_run/run_result.h"

namespace tallowmere {

struct CleanedModules;

// One project opened and cleaned as the command line asked.
struct ProjectOutcome {
  std::unique_ptr<Project> project = std::make_unique<Project>();
  // Every box shown, opening's first; the run's counts and findings.
  RunResult result;
  Review review;
  bool ran = false;  // opened, and not stopped before its run
};

// Where one project of a run stands.
struct ProjectPlace {
  std::string path;           // the project file
  std::string workingFolder;  // Clean_<folder> beside it when empty
};

// Opens the project and runs it as the request asks, counting the uses in
// context (canonical module paths; the project's own are left out). In a
// group, cleaned holds the modules earlier projects cleaned, which this one
// takes as they are, and gets this one's. Nothing (said on err) when the
// flags cannot be met for this project.
std::optional<ProjectOutcome> CleanOneProject(const Request& request, const ProjectPlace& place,
                                              std::span<const std::string> context,
                                              CleanedModules* cleaned, const KeepList& keep,
                                              std::FILE* err);

// The context's messages on err, each after the program's name: a project
// that cannot be read changes what counts as used.
void SayContextMessages(std::span<const std::string> messages, std::FILE* err);

}  // namespace tallowmere
