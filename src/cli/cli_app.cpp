#include "cli/cli_app.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/cli_front_end.h"
#include "cli/cli_options.h"
#include "cli/interrupt.h"
#include "cli/cli_report.h"
#include "cli/review_options.h"
#include "cli/review_report.h"
#include "core/project/open_project.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {

int RunCli(int argc, char** argv, std::FILE* out, std::FILE* err) {
  CLI::App app{"Tallowmere: cleans a Visual Basic 6 project in a working copy beside it",
               "tallowmere-cli"};
  CliOptions options;
  AddOptions(app, options);
  ReviewOptions reviewOptions;
  AddReviewOptions(app, reviewOptions);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    std::ostringstream outText, errText;
    int code = app.exit(error, outText, errText);
    std::fputs(outText.str().c_str(), out);
    std::fputs(errText.str().c_str(), err);
    return code == 0 ? 0 : 2;
  }

  std::error_code fsError;
  if (!std::filesystem::is_regular_file(options.project, fsError)) {
    std::fprintf(err, "tallowmere-cli: project file not found: %s\n",
                 DisplayText(options.project).c_str());
    return 2;
  }

  CliFrontEnd view({options.quiet, options.json, ::isatty(::fileno(err)) != 0}, err);
  FrmTallowmere w(view);
  view.Attach(w);
  w.ApplyFirstStartDefaults();
  OpenProject(w, options.project);
  // A failed open leaves the run button disabled, as the window would.
  Review review{reviewOptions, {}, {}};
  if (w.RunButtonEnabled() && !InterruptRequested()) {
    if (!ApplyOptions(w, options, err)) return 2;
    review = RunForReview(w, reviewOptions);
  }

  const std::string report =
      options.json ? JsonReport(w, &review) : TextReport(w) + ReviewText(w, review);
  // The diff holds the project's bytes as they are.
  std::fwrite(report.data(), 1, report.size(), out);
  std::fflush(out);
  // 128 + SIGINT, as a shell reports a program that Ctrl+C ended.
  if (InterruptRequested()) return kInterruptedStatus;
  return w.Errors().empty() ? 0 : 1;
}

}  // namespace tallowmere
