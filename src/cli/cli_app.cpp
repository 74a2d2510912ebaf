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
#include "cli/handler_options.h"
#include "cli/interrupt.h"
#include "cli/keep_file.h"
#include "cli/project_path.h"
#include "cli/report_file.h"
#include "cli/report_stream.h"
#include "cli/review_options.h"
#include "cli/review_report.h"
#include "cli/sarif_report.h"
#include "cli/take_back_options.h"
#include "cli/scratch_folder.h"
#include "core/project_run/project.h"
#include "core/project_run/run_result.h"
#include "core/run/open_project.h"
#include "core/run/working_folder_check.h"

namespace tallowmere {
namespace {

// Everything the command line was asked for.
struct Request {
  CliOptions options;
  ReviewOptions review;
  GateOptions gate;
  HandlerOptions handlers;
  HandlerChoice handlerChoice;  // what handlers made of it, template read
  TakeBackOptions takeBack;
};

// Why the paths given cannot be used, before anything is created; empty
// when they can.
std::string PathProblem(const Request& request) {
  std::string problem = ProjectPathProblem(request.options.project);
  if (problem.empty() && !request.gate.workingFolder.empty()) {
    problem =
        DisplayText(WorkingFolderConflict(request.options.project, request.gate.workingFolder));
  }
  // Last, so that a file is made only for a run that may start.
  if (problem.empty() && !request.gate.sarif.empty()) problem = ReportFileProblem(request.gate.sarif);
  return problem;
}

// The report as text: the counts, the lines review asked for (a check's
// verdict needs its findings shown), the summary once a run went, the diff.
std::string TextOutput(const Project& project, const RunResult& result, const Review& review,
                       bool ran, bool scratch) {
  std::string report = TextReport(result) + ReviewLines(project, result, review);
  if (ran) {
    report += RunSummary(result, scratch ? "none kept (a check works in a temporary folder)"
                                         : DisplayText(project.WorkingFolder()));
  }
  return report + ReviewDiff(review);
}

// The run's options: the flags', with the keep list read and the handlers
// chosen. Nothing when the flags cannot be met (said on err).
std::optional<RunOptions> OptionsOfRequest(const Request& request, const Project& project,
                                           KeepList keep, std::FILE* err) {
  std::optional<RunOptions> options = RunOptionsFrom(request.options, project.modules.Rows(), err);
  if (!options) return std::nullopt;
  options->keepList = std::move(keep);
  options->handlers = request.handlerChoice;
  return options;
}

// Opens the project with its working copy in workingFolder (Clean_<folder>
// when empty), runs it as asked and prints the reports; the exit status.
int CleanInFolder(const Request& request, const std::string& workingFolder, bool scratch,
                  std::FILE* out, std::FILE* err, const std::string& version) {
  const CliOptions& options = request.options;
  CliEvents events({options.quiet, options.verbose, options.json, IsConsole(err)}, err);
  KeepList keep;
  if (!options.keep.empty()) {
    auto read = ReadKeepFile(options.keep, err);
    if (!read) return 2;
    keep = std::move(*read);
  }
  Project project;
  // Every box shown, opening's first; the run's counts and findings.
  RunResult result;
  const bool opened = OpenProjectFile(options.project, workingFolder, project, events, result);
  ReviewOptions asked = request.review;
  asked.list = asked.list || request.gate.check;
  // A check's verdict is the analyses' fixpoint: one cleaning with
  // --until-stable, taken back, then makes it pass.
  asked.untilStable = asked.untilStable || request.gate.check;
  Review review{asked, {}, {}};
  const bool runs = opened && !InterruptRequested();
  if (runs) {
    const std::optional<RunOptions> run = OptionsOfRequest(request, project, std::move(keep), err);
    if (!run) return 2;
    events.Expect(*run, project.modules.Count());
    RunResult ran = RunForReview(*run, project, RunContext{}, events, review);
    result.AppendRecords(ran);
    ran.errors = std::move(result.errors);
    ran.messages = std::move(result.messages);
    result = std::move(ran);
  }
  events.Finish();
  if (review.options.diff && runs && !InterruptRequested() && review.diffs.empty() &&
      !options.quiet) {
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
    WriteJsonReport(report, project, result, &review, InterruptRequested());
  } else {
    // The diff holds the project's bytes as they are.
    report.Write(TextOutput(project, result, review, runs, scratch));
  }
  std::fflush(out);
  // 128 + SIGINT, as a shell reports a program that Ctrl+C ended.
  if (InterruptRequested()) return kInterruptedStatus;
  if (!sarifWritten) return 2;
  // A file that could not be copied, or a folder another run holds, is told
  // in a critical message: the working copy is not what the user has. So is
  // a Public analysis that a missing module kept from judging.
  const bool found = std::any_of(result.findings.begin(), result.findings.end(),
                                 [](const Finding& f) { return f.Fault(); });
  return RunExitStatus(request.gate, result.Failed(), found);
}

// A check writes nothing beside the project: unless told where, its working
// copy goes to a scratch folder that outlives the model, which holds the
// folder open (on Windows no folder held open can go).
int CleanProject(const Request& request, std::FILE* out, std::FILE* err,
                 const std::string& version) {
  if (!request.gate.check || !request.gate.workingFolder.empty()) {
    return CleanInFolder(request, request.gate.workingFolder, false, out, err, version);
  }
  const ScratchFolder scratch;
  if (scratch.Path().empty()) {
    std::fputs("tallowmere-cli: cannot make a temporary working folder for the check; "
               "give one with --working-folder DIR\n",
               err);
    return 1;
  }
  return CleanInFolder(request, scratch.Path(), true, out, err, version);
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
