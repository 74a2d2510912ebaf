#include "cli/cli_app.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/cli_front_end.h"
#include "cli/cli_report.h"
#include "core/project/open_project.h"
#include "core/run/cleaning_run.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

struct CliOptions {
  std::string project;
  std::string module;
  bool all = false;
  bool dim = true;
  bool privates = true;
  bool publics = true;
  bool remove = false;
  bool mark = false;
  bool format = true;
  bool stripComments = false;
  bool errorHandlers = true;
  bool json = false;
  bool quiet = false;
};

void AddOptions(CLI::App& app, CliOptions& o) {
  app.add_option("PROJECT", o.project, "the project file (.vbp) to clean")->required();
  auto* all = app.add_flag("--all", o.all, "analyse the entire project (default)");
  app.add_option("--module", o.module, "analyse just this module (a row of the module list)")
      ->excludes(all);
  app.add_flag("--dim,!--no-dim", o.dim, "check Dim declarations (default on)");
  app.add_flag("--private,!--no-private", o.privates, "check Private declarations (default on)");
  app.add_flag("--public,!--no-public", o.publics, "check Public declarations (default on)");
  auto* remove = app.add_flag("--remove", o.remove, "remove unused code");
  app.add_flag("--mark", o.mark, "mark unused code as comments (default)")->excludes(remove);
  app.add_flag("--format,!--no-format", o.format, "format the code (default on)");
  app.add_flag("--strip-comments", o.stripComments, "remove all comments (implies --remove)");
  app.add_flag("--error-handlers,!--no-error-handlers", o.errorHandlers,
               "add error handlers (default on)");
  app.add_flag("--json", o.json, "print the report as one JSON object on stdout");
  app.add_flag("--quiet", o.quiet, "no status texts and no progress");
}

// Sets the boxes in the documented order, each as a click would.
bool ApplyOptions(FrmTallowmere& w, const CliOptions& o, std::FILE* err) {
  if (o.module.empty()) {
    w.SetCheck(kEntireProject, 1);
  } else {
    w.SetCheck(kSelectedModule, 1);
    const auto& rows = w.ListModules().Rows();
    auto found = std::find(rows.begin(), rows.end(), o.module);
    if (found == rows.end()) {
      std::fprintf(err, "tallowmere-cli: the project has no module %s\n",
                   DisplayText(o.module).c_str());
      return false;
    }
    w.SelectRow(static_cast<int>(found - rows.begin()));
  }
  w.SetCheck(kCheckDim, o.dim ? 1 : 0);
  w.SetCheck(kCheckPrivate, o.privates ? 1 : 0);
  w.SetCheck(kCheckPublic, o.publics ? 1 : 0);
  if (o.remove) {
    w.SetCheck(kRemoveUnused, 1);
  } else {
    w.SetCheck(kMarkAsComment, 1);
  }
  w.SetCheck(kFormatCode, o.format ? 1 : 0);
  if (o.stripComments) w.SetCheck(kRemoveComments, 1);
  w.SetCheck(kErrorHandlers, o.errorHandlers ? 1 : 0);
  return true;
}

}  // namespace

int RunCli(int argc, char** argv, std::FILE* out, std::FILE* err) {
  CLI::App app{"Tallowmere: cleans a Visual Basic 6 project in a working copy beside it",
               "tallowmere-cli"};
  CliOptions options;
  AddOptions(app, options);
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
  const std::string path = std::filesystem::absolute(options.project).lexically_normal().string();

  CliFrontEnd view({options.quiet, options.json, ::isatty(::fileno(err)) != 0}, err);
  FrmTallowmere w(view);
  view.Attach(w);
  w.ApplyFirstStartDefaults();
  OpenProject(w, path);
  if (w.Errors().empty()) {
    if (!ApplyOptions(w, options, err)) return 2;
    ComDetectUnusedDeclarations_Click(w);
  }

  const std::string report = options.json ? JsonReport(w) : TextReport(w);
  std::fputs(report.c_str(), out);
  std::fflush(out);
  return w.Errors().empty() ? 0 : 1;
}

}  // namespace tallowmere
