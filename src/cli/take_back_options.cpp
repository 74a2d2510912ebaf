/*
 * Registers the two take-back flags, which cannot be given together, and runs the chosen one
 * against the working copy attached to the project, printing each file written or refused.
 * TakeBackCommand attaches the working copy first, then either undoes or takes back, narrowing to
 * one changed module when --module is given. Report turns the outcome into the exit status.
 */
#include "cli/take_back_options.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "core/base/display_text.h"
#include "core/project/module_choice.h"
#include "core/project_run/project.h"
#include "core/run/take_back.h"

namespace tallowmere {
namespace {

void Say(std::FILE* stream, const std::string& text) {
  std::fputs(DisplayText(text).c_str(), stream);
  std::fputc('\n', stream);
}

// What was written, or why nothing was; the exit status.
int Report(const TakeBackOutcome& outcome, const char* done, const char* nothing, std::FILE* out,
           std::FILE* err) {
  for (const std::string& path : outcome.written) Say(out, std::string(done) + path);
  for (const std::string& why : outcome.refused) Say(err, "tallowmere-cli: " + why);
  // Any refusal makes the status 1, even when other files were written; the "nothing was written"
  // line appears only when none were.
  if (!outcome.refused.empty()) {
    if (outcome.written.empty()) Say(err, "tallowmere-cli: nothing was written");
    return 1;
  }
  // Neither written nor refused: the nothing message goes to out and the status is 0.
  if (outcome.written.empty()) Say(out, nothing);
  return 0;
}

}  // namespace

void AddTakeBackOptions(CLI::App& app, TakeBackOptions& o) {
  CLI::Option* takeBack = app.add_flag(
      "--take-back", o.takeBack,
      "no new run: write your files from the working copy the last run left, every module it "
      "changed (with --module, that one), each only while it is as the run read it; the "
      "files replaced are kept in the working folder's \"Taken back\" folder");
  CLI::Option* undo = app.add_flag(
      "--undo-take-back", o.undo,
      "no new run: put back the files the last --take-back replaced, each only while it is as "
      "that left it");
  takeBack->excludes(undo);
}

int TakeBackCommand(const TakeBackOptions& options, const std::string& projectFile,
                    const std::string& module, const std::string& workingFolder, std::FILE* out,
                    std::FILE* err) {
  Project project;
  if (const std::string problem = AttachWorkingCopy(projectFile, workingFolder, project);
      !problem.empty()) {
    Say(err, "tallowmere-cli: " + problem);
    // Status 2 when no working copy can be attached, checked before either flag is acted on.
    return 2;
  }
  if (options.undo) {
    return Report(UndoTakeBack(project), "Put back: ", "Nothing was taken back; nothing to undo.",
                  out, err);
  }
  std::vector<std::string> rows;
  if (!module.empty()) {
    std::vector<std::string> changed;
    for (const ChangedModule& m : ChangedModules(project)) changed.push_back(m.row);
    // The choice is made among the changed modules only, so naming an unchanged module ends here
    // with status 2; choice.row indexes changed.
    const ModuleChoice choice = ChooseModule(changed, module);
    if (choice.row < 0) {
      Say(err, "tallowmere-cli: " + choice.problem);
      return 2;
    }
    rows.push_back(changed[static_cast<std::size_t>(choice.row)]);
  }
  return Report(TakeBack(project, rows), "Taken back: ",
                "Nothing to take back: the working copy changes no module.", out, err);
}

}  // namespace tallowmere
