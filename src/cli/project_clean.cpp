/*
 * Opens and cleans one project, either alone or as one of a group, and prints the context's
 * messages. CleanOneProject opens the file and widens the review options that a check needs. It
 * then builds the run options and runs through RunForReview, with the modules that other projects
 * use as context. In a group, it first takes the modules earlier projects cleaned and afterwards
 * records this project's.
 */
#include "cli/project_clean.h"

#include "cli/cli_events.h"
#include "cli/console.h"
#include "cli/interrupt.h"
#include "core/base/display_text.h"
#include "core/project/context_projects.h"
#include "core/run/group_modules.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

// The run's options: the flags', with the keep list read and the handlers
// chosen. Nothing when the flags cannot be met (said on err).
std::optional<RunOptions> OptionsOfRequest(const Request& request, const Project& project,
                                           const KeepList& keep, std::FILE* err) {
  // RunOptionsFrom checks the flags against this project's module rows; when they cannot be met,
  // the caller gets nothing for this project.
  std::optional<RunOptions> options = RunOptionsFrom(request.options, project.modules.Rows(), err);
  if (!options) return std::nullopt;
  options->keepList = keep;
  options->handlers = request.handlerChoice;
  return options;
}

}  // namespace

std::optional<ProjectOutcome> CleanOneProject(const Request& request, const ProjectPlace& place,
                                              std::span<const std::string> context,
                                              CleanedModules* cleaned, const KeepList& keep,
                                              std::FILE* err) {
  const CliOptions& options = request.options;
  CliEvents events({options.quiet, options.verbose, options.json, IsConsole(err)}, err);
  ProjectOutcome outcome;
  Project& project = *outcome.project;
  const bool opened =
      OpenProjectFile(place.path, place.workingFolder, project, events, outcome.result);
  ReviewOptions asked = request.review;
  // A check needs the findings list even when --list was not given.
  asked.list = asked.list || request.gate.check;
  // A check's verdict is the analyses' fixpoint: one cleaning with
  // --until-stable, taken back, then makes it pass.
  asked.untilStable = asked.untilStable || request.gate.check;
  outcome.review.options = asked;
  // A Ctrl+C that arrives while the project opens leaves ran false, so the outcome keeps only what
  // opening recorded.
  outcome.ran = opened && !InterruptRequested();
  if (outcome.ran) {
    const std::optional<RunOptions> run = OptionsOfRequest(request, project, keep, err);
    if (!run) return std::nullopt;
    // Taking them before the run lets this project use the earlier projects' cleaned modules as
    // they are; NoteCleanedModules afterwards hands this project's on to the ones that follow.
    if (cleaned != nullptr) TakeCleanedModules(project, *cleaned);
    const RunContext runContext{ModulesBesides(context, OwnModuleFiles(project))};
    events.Expect(*run, project.modules.Count());
    RunResult ran = RunForReview(*run, project, runContext, events, outcome.review);
    RunResult& result = outcome.result;
    // Opening's records come first, with the run's appended after them; ran then takes opening's
    // errors and messages and becomes the outcome's result, so it holds the run's counts and
    // findings together with every box shown.
    result.AppendRecords(ran);
    ran.errors = std::move(result.errors);
    ran.messages = std::move(result.messages);
    result = std::move(ran);
    if (cleaned != nullptr) NoteCleanedModules(project, *cleaned);
  }
  events.Finish();
  return outcome;
}

void SayContextMessages(std::span<const std::string> messages, std::FILE* err) {
  for (const std::string& message : messages) {
    std::fprintf(err, "tallowmere-cli: %s\n", DisplayText(message).c_str());
  }
}

}  // namespace tallowmere
