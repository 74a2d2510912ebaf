/*
 * Registers the general cleaning options on a CLI11 app, binding each one to a field of
 * CliOptions, and then turns the parsed fields into RunOptions. AddOptions must run before
 * parsing. It stores the --module option pointer that ModuleGiven reads afterwards to tell a given
 * --module from the empty default. RunOptionsFrom resolves that module against the module list
 * rows and copies the flags across. When no row matches, it says why on err instead. A help
 * formatter removes CLI11's "{false}" marker from the names of negated flags.
 */
#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string_view>

#include "core/project/module_choice.h"

namespace tallowmere {
namespace {

// CLI11 shows a negated flag's value after its name ("--no-dim{false}"),
// which reads as if the option took an argument.
class HelpFormatter : public CLI::Formatter {
 public:
  // Starts from CLI11's own name text and erases each "{false}" it finds. Each new search starts
  // at the same position, because the erase shifts the rest of the text left. So "--no-dim{false}"
  // becomes "--no-dim".
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string name = CLI::Formatter::make_option_name(option, positional);
    constexpr std::string_view kShown = "{false}";
    for (auto at = name.find(kShown); at != std::string::npos; at = name.find(kShown, at)) {
      name.erase(at, kShown.size());
    }
    return name;
  }
};

}  // namespace

// True only once parsing has seen --module at least once, so an explicit empty name counts as
// given. A null pointer means AddOptions was never called on these options, and then no module
// counts as given.
bool CliOptions::ModuleGiven() const {
  return moduleOption != nullptr && moduleOption->count() > 0;
}

void AddOptions(CLI::App& app, CliOptions& o) {
  // The formatter is shared by the app, so every help text it prints goes through make_option_name
  // above.
  app.formatter(std::make_shared<HelpFormatter>());
  // Marked required, so parsing fails with a usage error when no project path is given.
  app.add_option("PROJECT", o.project,
                 "the project file (.vbp) to clean, or a project group (.vbg): each project it "
                 "lists is cleaned into its own working copy, every project's uses counting for "
                 "the others")
      ->required();
  app.add_flag("--all", o.all, "analyse the entire project (default)");
  // The option pointer is kept as well as the value, because a string alone cannot tell "not
  // given" from "given empty".
  o.moduleOption =
      app.add_option("--module", o.module,
                     "analyse just this module: its name as VB shows it (frmMain) or its file "
                     "name as the module list shows it (frmMain.frm), any case");
  // In CLI11 the "!" prefix declares a flag that stores false. --dim and --no-dim write the same
  // field, and the field's initial value of true is the default when neither is given.
  app.add_flag("--dim,!--no-dim", o.dim, "check Dim declarations (default on)");
  app.add_flag("--private,!--no-private", o.privates, "check Private declarations (default on)");
  app.add_flag("--public,!--no-public", o.publics, "check Public declarations (default on)");
  CLI::Option* remove = app.add_flag("--remove", o.remove, "remove unused code");
  CLI::Option* mark = app.add_flag("--mark", o.mark, "mark unused code as comments (default)");
  app.add_flag("--format,!--no-format", o.format, "format the code (default on)");
  CLI::Option* strip =
      app.add_flag("--strip-comments", o.stripComments, "remove all comments (implies --remove)");
  // Each would undo the other: a usage error rather than a silent winner.
  mark->excludes(remove);
  // --strip-comments implies removal, so it clashes with --mark for the same reason --remove does.
  mark->excludes(strip);
  app.add_flag("--error-handlers,!--no-error-handlers", o.errorHandlers,
               "add error handlers (default on)");
  app.add_flag("--json", o.json, "print the report as one JSON object on stdout");
  CLI::Option* quiet =
      app.add_flag("--quiet", o.quiet, "errors only: no information messages and no progress");
  app.add_flag("--verbose", o.verbose,
               "print each step's status text as it ends, in place of the progress line")
      ->excludes(quiet);
  app.add_option("--keep", o.keep,
                 "keep the declarations FILE names, one a line: Name or Module.Name ('#' begins a "
                 "comment)");
  app.add_flag("--ignore-self-uses", o.ignoreSelfUses,
               "a procedure's own body is no use of its name (its assignment, a recursive call)");
  app.add_flag("--ignore-missing", o.ignoreMissing,
               "judge the project as if the modules it lists but that are missing were not in "
               "it (without it, Public declarations are not judged while a module is missing)");
  app.add_option("--context", o.context,
                 "count the uses in the modules of other projects without cleaning them: a "
                 "project file (.vbp), a project group (.vbg) or a folder searched below for "
                 "project files; repeatable. A project that cannot be read is named and skipped")
      ->option_text("PATH");
  // Parsing rejects any layout name other than these two. ParseCodeLayout therefore only sees one
  // of them or the "classic" default.
  app.add_option("--layout", o.layout,
                 "how --format lays out the code: classic (the fixed keyword table, the "
                 "default) or structured (indented by the blocks)")
      ->check(CLI::IsMember({"classic", "structured"}))
      ->option_text("LAYOUT");
  // An empty group hides the flag from the help, but it still parses.
  app.add_flag("--literal-counting", o.literalCounting, "count uses with the literal loops")
      ->group("");
}

std::optional<RunOptions> RunOptionsFrom(const CliOptions& o,
                                         const std::vector<std::string>& rows, std::FILE* err) {
  RunOptions options;
  options.literalCounting = o.literalCounting;
  options.ignoreSelfUses = o.ignoreSelfUses;
  // A name that does not parse falls back to the classic layout rather than failing the run.
  options.layout = ParseCodeLayout(o.layout).value_or(CodeLayout::kClassic);
  options.ignoreMissing = o.ignoreMissing;
  // Scope and module are set only when --module was given. Otherwise they keep RunOptions' own
  // defaults.
  if (o.ModuleGiven()) {
    const ModuleChoice choice = ChooseModule(rows, o.module);
    // A negative row means the name matched no row. The problem text from ChooseModule is printed
    // with the program's prefix, and no options are returned.
    if (choice.row < 0) {
      std::fprintf(err, "tallowmere-cli: %s\n", choice.problem.c_str());
      return std::nullopt;
    }
    options.scope = RunScope::kSelectedModule;
    options.module = choice.row;
  }
  options.dim = o.dim;
  options.privates = o.privates;
  options.publics = o.publics;
  // Removing comments needs unused code removed: a mark is a comment.
  options.remove = o.remove || o.stripComments;
  // stripComments is passed on as given. The remove flag above already forces removal whenever it
  // is set.
  options.stripComments = o.stripComments;
  options.format = o.format;
  options.errorHandlers = o.errorHandlers;
  return options;
}

}  // namespace tallowmere
