#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>
#include <string>

#include "cli/cli_events.h"
#include "cli/cli_options.h"
#include "cli/cli_report.h"
#include "cli/console.h"
#include "cli/gate_options.h"
#include "cli/group_clean.h"
#include "cli/handler_options.h"
#include "cli/interrupt.h"
#include "cli/keep_file.h"
#include "cli/project_clean.h"
#include "cli/project_path.h"
#include "cli/report_file.h"
#include "cli/report_stream.h"
#include "cli/review_options.h"
#include "cli/review_report.h"
#include "cli/sarif_report.h"
#include "cli/take_back_options.h"
#include "cli/scratch_folder.h"
#include "core/project/context_projects.h"
#include "core/project/group_file.h"
#include "core/project_run/project.h"
#include "core/project_run/run_result.h"
#include "core/run/open_project.h"
#include "core/run/working_folder_check.h"

namespace tallowmere {
namespace {

// Why the paths given cannot be used, before anything is created; empty
// when they can.
std::string PathProblem(const Request& request) {
  std::string problem = ProjectPathProblem(request.options.project);
  if (problem.empty() && request.options.ModuleGiven() &&
      IsGroupFileName(request.options.project)) {
    problem = "--module chooses a module of one project: give its project file, not the group";
  }
  if (problem.empty() && request.takeBack.Asked() && IsGroupFileName(request.options.project)) {
    problem = "--take-back and --undo-take-back work on one project: give its project file";
  }
  if (problem.empty() && !request.gate.workingFolder.empty()) {
    problem =
        DisplayText(WorkingFolderConflict(request.options.project, request.gate.workingFolder));
  }
  // Last, so that a file is made only for a run that may start.
  if (problem.empty() && !request.gate.sarif.empty()) problem = ReportFileProblem(request.gate.sarif);
  return problem;
}

// The report as text: the project's, then the diff.
std::string TextOutput(const Project& project, const RunResult& result, const Review& review,
                       bool ran, bool scratch) {
  return ProjectTextReport(project, result, review, ran, scratch) + ReviewDiff(review);
}

// Opens the project with its working copy in workingFolder (Clean_<folder>
// when empty), runs it as asked and prints the reports; the exit status.
int CleanInFolder(const Request& request, const std::string& workingFolder, bool scratch,
                  std::FILE* out, std::FILE* err, const std::string& version) {
  const CliOptions& options = request.options;
  const std::optional<KeepList> keep = KeepListOf(options.keep, err);
  if (!keep) return 2;
  const ContextModules context = ResolveContext(options.context);
  SayContextMessages(context.messages, err);
  std::optional<ProjectOutcome> outcome =
      CleanOneProject(request, {options.project, workingFolder}, context.modules, nullptr,
                      *keep, err);
  if (!outcome) return 2;
  const Project& project = *outcome->project;
  const RunResult& result = outcome->result;
  if (outcome->review.options.diff && outcome->ran && !InterruptRequested() &&
      outcome->review.diffs.empty() && !options.quiet) {
    std::fputs("tallowmere-cli: the diff is empty: the cleaning changed no module\n", err);
  }

  // The reports are written as they are made, a finding at a time.
  const std::string& sarif = request.gate.sarif;
  const bool sarifWritten =
      sarif.empty() ||
      WriteReportFile(
          sarif, [&](ReportStream& log) { WriteSarifReport(log, project, result, version); }, err);
  ReportStream report(out);
  if (options.json) {
    WriteJsonReport(report, project, result, &outcome->review, InterruptRequested());
  } else {
    // The diff holds the project's bytes as they are.
    report.Write(TextOutput(project, result, outcome->review, outcome->ran, scratch));
  }
  std::fflush(out);
  // 128 + SIGINT, as a shell reports a program that Ctrl+C ended.
  if (InterruptRequested()) return kInterruptedStatus;
  if (!sarifWritten) return 2;
  // A file that could not be copied, or a folder another run holds, is told
  // in a critical message: the working copy is not what the user has. So is
  // a Public analysis that a missing module kept from judging.
  return RunExitStatus(request.gate, result.Failed(), AnyFault(result));
}

// A check writes nothing beside the project: unless told where, its working
// copy goes to a scratch folder that outlives the model, which holds the
// folder open (on Windows no folder held open can go).
int CleanProject(const Request& request, std::FILE* out, std::FILE* err,
                 const std::string& version) {
  const auto clean = IsGroupFileName(request.options.project) ? CleanGroup : CleanInFolder;
  if (!request.gate.check || !request.gate.workingFolder.empty()) {
    return clean(request, request.gate.workingFolder, false, out, err, version);
  }
  const ScratchFolder scratch;
  if (scratch.Path().empty()) {
    std::fputs("tallowmere-cli: cannot make a temporary working folder for the check; "
               "give one with --working-folder DIR\n",
               err);
    return 1;
  }
  return clean(request, scratch.Path(), true, out, err, version);
}

}  // namespace

int RunCli(int argc, char** argv, std::FILE* out, std::FILE* err, const std::string& version) {
  CLI::App app{"Tallowmere: cleans a Visual Basic 6 project in a working copy beside it",
               "tallowmere-cli"};
  app.set_version_flag("--version", "tallowmere-cli " + version, "print the version and exit");
  Request request;
  AddOptions(app, request.options);
  AddReviewOptions(app, request.review);
  AddGateOptions(app, request.gate);
  AddHandlerOptions(app, request.handlers);
  AddTakeBackOptions(app, request.takeBack);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    std::ostringstream outText, errText;
    int code = app.exit(error, outText, errText);
    std::fputs(outText.str().c_str(), out);
    std::fputs(errText.str().c_str(), err);
    return code == 0 ? 0 : 2;
  }
  if (const std::string problem = PathProblem(request); !problem.empty()) {
    std::fprintf(err, "tallowmere-cli: %s\n", problem.c_str());
    return 2;
  }
  if (request.takeBack.Asked()) {
    return TakeBackCommand(request.takeBack, request.options.project, request.options.module,
                           request.gate.workingFolder, out, err);
  }
  std::optional<HandlerChoice> handlers = ChooseHandlers(request.handlers, err);
  if (!handlers) return 2;
  request.handlerChoice = std::move(*handlers);
  return CleanProject(request, out, err, version);
}

}  // namespace tallowmere
