#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_front_end.h"
#include "cli/cli_options.h"
#include "cli/cli_report.h"
#include "cli/console.h"
#include "cli/gate_options.h"
#include "cli/interrupt.h"
#include "cli/keep_file.h"
#include "cli/project_path.h"
#include "cli/review_options.h"
#include "cli/review_report.h"
#include "cli/sarif_report.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/open_project.h"
#include "core/run/working_folder_check.h"

namespace tallowmere {
namespace {

// Everything the command line was asked for.
struct Request {
  CliOptions options;
  ReviewOptions review;
  GateOptions gate;
};

bool WriteReportFile(const std::string& path, const std::string& text, std::FILE* err) {
  // The path is UTF-8: so read, it names the file on Windows too, whatever
  // its letters (a plain string would be taken in the ANSI code page).
  std::ofstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (file) return true;
  std::fprintf(err, "tallowmere-cli: cannot write %s\n", DisplayText(path).c_str());
  return false;
}

// Why the paths given cannot be used, before anything is created; empty
// when they can.
std::string PathProblem(const Request& request) {
  std::string problem = ProjectPathProblem(request.options.project);
  if (problem.empty() && !request.gate.workingFolder.empty()) {
    problem =
        DisplayText(WorkingFolderConflict(request.options.project, request.gate.workingFolder));
  }
  return problem;
}

// Opens the project, runs it as asked and prints the reports; the exit status.
int CleanProject(const Request& request, std::FILE* out, std::FILE* err,
                 const std::string& version) {
  const CliOptions& options = request.options;
  CliFrontEnd view({options.quiet, options.json, IsConsole(err)}, err);
  FrmTallowmere w(view);
  view.Attach(w);
  w.ApplyFirstStartDefaults();
  if (!options.keep.empty()) {
    auto keep = ReadKeepFile(options.keep, err);
    if (!keep) return 2;
    w.keepList = std::move(*keep);
  }
  OpenProject(w, options.project, request.gate.workingFolder);
  // A failed open leaves the run button disabled, as the window would.
  Review review{request.review, {}, {}};
  if (w.RunButtonEnabled() && !InterruptRequested()) {
    if (!ApplyOptions(w, options, err)) return 2;
    review = RunForReview(w, request.review);
  }
  view.Finish();

  const std::string& sarif = request.gate.sarif;
  const bool sarifWritten = sarif.empty() || WriteReportFile(sarif, SarifReport(w, version), err);
  const std::string report =
      options.json ? JsonReport(w, &review) : TextReport(w) + ReviewText(w, review);
  // The diff holds the project's bytes as they are.
  std::fwrite(report.data(), 1, report.size(), out);
  std::fflush(out);
  // 128 + SIGINT, as a shell reports a program that Ctrl+C ended.
  if (InterruptRequested()) return kInterruptedStatus;
  if (!sarifWritten) return 2;
  // A file that could not be copied, or a folder another run holds, is told
  // in a critical message: the working copy is not what the user has.
  const bool failed = !w.Errors().empty() || std::any_of(w.Messages().begin(), w.Messages().end(),
                                                         [](const MessageRecord& m) {
                                                           return m.icon == MessageIcon::kCritical;
                                                         });
  const bool found =
      std::any_of(w.findings.begin(), w.findings.end(), [](const Finding& f) { return !f.Kept(); });
  return RunExitStatus(request.gate, failed, found);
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
  return CleanProject(request, out, err, version);
}

}  // namespace tallowmere
