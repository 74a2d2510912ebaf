#pragma once

#include <set>
#include <string>

namespace tallowmere {

class FrmTallowmere;
class ProjectRun;
struct Project;
struct RunOptions;

// Whether the Public analysis must judge nothing: a module the project
// lists is missing and may use any Public declaration, unless the user asked
// to judge the project as if it were not in it.
bool MissingBlocksPublic(const Project& project, const RunOptions& options);

// The one message a run gives for that, naming the missing modules and the
// way out.
std::string NotJudgedMessage(const std::set<std::string>& missing);

// A row of the module list as the windows show it: a missing module says so.
std::string ShownModuleRow(const FrmTallowmere& w, const std::string& row);

// Tells that message when the run's options include the Public analysis and
// it is blocked: as a critical one, since the counts it leaves are no verdict
// (a command line run then fails, and says why even when quiet).
void TellPublicNotJudged(ProjectRun& run);

}  // namespace tallowmere
