#include "cli/group_clean.h"

#include <algorithm>
#include <set>
#include <vector>

#include "cli/cli_app.h"
#include "cli/gate_options.h"
#include "cli/group_report.h"
#include "cli/interrupt.h"
#include "cli/keep_file.h"
#include "cli/project_clean.h"
#include "cli/report_file.h"
#include "cli/sarif_report.h"
#include "core/base/code_page.h"
#include "core/base/display_text.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/project/context_projects.h"
#include "core/project_run/modules_root.h"
#include "core/run/review_diff.h"
#include "core/run/group_modules.h"
#include "core/run/working_folder_check.h"

namespace tallowmere {
namespace {

std::string WithSeparator(std::string folder) {
  if (folder.empty() || !IsSeparator(folder.back())) folder += Separator();
  return folder;
}

// Each project's working folder under the one given: named after its
// project file ("App" for App.vbp), "App_2" for a second App.vbp.
std::vector<std::string> WorkingFoldersUnder(const std::string& folder,
                                             const std::vector<std::string>& projects) {
  std::vector<std::string> folders;
  std::set<std::string> taken;
  for (const std::string& project : projects) {
    std::string name = NameOf(project);
    name = name.substr(0, name.size() - 4);
    std::string chosen = name;
    for (int n = 2; !taken.insert(UpperCase(chosen)).second; ++n) {
      chosen = name + "_" + std::to_string(n);
    }
    folders.push_back(folder.empty() ? "" : WithSeparator(folder) + chosen);
  }
  return folders;
}

// A working folder under the one given must not hold the project's files;
// the folder given is made when missing. Empty when the project may go there.
std::string FolderProblem(const std::string& project, const std::string& folder) {
  if (folder.empty()) return "";
  try {
    CreateFolder(FolderOf(folder));
  } catch (const std::exception& error) {
    return "cannot make the working folder " + FolderOf(folder) + ": " + error.what();
  }
  return WorkingFolderConflict(project, folder);
}

struct GroupRun {
  std::vector<ProjectOutcome> projects;
  std::vector<std::string> messages;  // the group's and its context's
  bool failed = false;                // a project could not be cleaned
  // The folder that holds the group file, its projects and all their
  // modules, which every path of the group's reports starts from.
  std::string root;
};

// Every project in turn, one shared context; a project's working copy and
// caches are let go once it is cleaned, its results kept for the reports.
// The diffs wait for the group's root, known once every project is open.
std::optional<GroupRun> CleanEach(const Request& request, const ProjectGroup& group,
                                  const std::string& workingFolder, const KeepList& keep,
                                  std::FILE* err) {
  GroupRun run;
  run.messages = group.messages;
  run.failed = !group.messages.empty();
  std::vector<std::string> contextPaths = group.projects;
  contextPaths.insert(contextPaths.end(), request.options.context.begin(),
                      request.options.context.end());
  const ContextModules context = ResolveContext(contextPaths);
  SayContextMessages(context.messages, err);
  run.messages.insert(run.messages.end(), context.messages.begin(), context.messages.end());
  const std::vector<std::string> folders = WorkingFoldersUnder(workingFolder, group.projects);
  Request each = request;
  each.review.diff = false;
  CleanedModules cleaned;
  std::vector<std::string> roots{WithSeparator(FolderOf(group.path))};
  for (std::size_t i = 0; i < group.projects.size() && !InterruptRequested(); ++i) {
    if (const std::string problem = FolderProblem(group.projects[i], folders[i]); !problem.empty()) {
      std::fprintf(err, "tallowmere-cli: %s\n", DisplayText(problem).c_str());
      run.messages.push_back(problem);
      run.failed = true;
      continue;
    }
    std::optional<ProjectOutcome> outcome = CleanOneProject(
        each, {group.projects[i], folders[i]}, context.modules, &cleaned, keep, err);
    if (!outcome) return std::nullopt;
    outcome->project->files.Clear();
    outcome->project->usageIndexes.reset();
    roots.push_back(ModulesRootOf(*outcome->project).folder);
    run.projects.push_back(std::move(*outcome));
  }
  run.root = FolderHoldingAll(roots);
  for (ProjectOutcome& outcome : run.projects) {
    outcome.review.pathsFrom = run.root;
    if (!request.review.diff || !outcome.ran) continue;
    outcome.review.options.diff = true;
    outcome.review.diffs = ReviewDiff(*outcome.project, run.root);
    outcome.review.diffFolder = run.root;
  }
  return run;
}

// As a project alone says it: an empty diff is no sign of a broken pipe.
void SayEmptyDiff(const Request& request, const GroupRun& run, std::FILE* err) {
  if (!request.review.diff || request.options.quiet || InterruptRequested()) return;
  const bool any = std::any_of(run.projects.begin(), run.projects.end(),
                               [](const ProjectOutcome& o) { return !o.review.diffs.empty(); });
  if (!any) std::fputs("tallowmere-cli: the diff is empty: the cleaning changed no module\n", err);
}

}  // namespace

int CleanGroup(const Request& request, const std::string& workingFolder, bool scratch,
               std::FILE* out, std::FILE* err, const std::string& version) {
  const std::optional<KeepList> keep = KeepListOf(request.options.keep, err);
  if (!keep) return 2;
  const ProjectGroup group = ReadProjectGroup(request.options.project);
  SayContextMessages(group.messages, err);
  if (group.projects.empty()) {
    std::fprintf(err, "tallowmere-cli: the project group lists no project that can be read: %s\n",
                 DisplayText(group.path).c_str());
    return 1;
  }
  const std::optional<GroupRun> run = CleanEach(request, group, workingFolder, *keep, err);
  if (!run) return 2;
  SayEmptyDiff(request, *run, err);
  const std::string& sarif = request.gate.sarif;
  std::vector<SarifProject> logged;
  for (const ProjectOutcome& outcome : run->projects) {
    logged.push_back({outcome.project.get(), &outcome.result});
  }
  const bool sarifWritten =
      sarif.empty() || WriteReportFile(
                           sarif,
                           [&](ReportStream& log) {
                             WriteSarifGroupReport(log, run->root, logged, version);
                           },
                           err);
  ReportStream report(out);
  if (request.options.json) {
    WriteGroupJsonReport(report, group.path, run->messages, run->projects, InterruptRequested());
  } else {
    report.Write(GroupTextReport(run->projects, run->root, scratch));
  }
  std::fflush(out);
  if (InterruptRequested()) return kInterruptedStatus;
  if (!sarifWritten) return 2;
  const bool failed = run->failed || std::any_of(run->projects.begin(), run->projects.end(),
                                                 [](const ProjectOutcome& o) {
                                                   return o.result.Failed();
                                                 });
  const bool found = std::any_of(run->projects.begin(), run->projects.end(),
                                 [](const ProjectOutcome& o) { return AnyFault(o.result); });
  return RunExitStatus(request.gate, failed, found);
}

}  // namespace tallowmere
