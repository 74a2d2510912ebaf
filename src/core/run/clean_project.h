#pragma once

#include <span>

#include "core/project_run/project_run.h"
#include "core/run/stage_table.h"

namespace tallowmere {

// The run of one opened project: the enabled stages over every module of
// the list (or the one the options name), the long lines fitted after them,
// every finding placed in the user's files. Tells its events as it goes and
// gives what it did; a failure of the run itself shows the box
// ComDetectUnusedDeclarations_Click, as the original's handler did, and ends
// it there. Tests give stages of their own. A run that repeats as rounds
// tells only in its first that the Public analysis cannot judge.
RunResult CleanProject(const RunOptions& options, Project& project, const RunContext& context,
                       RunEvents& events, std::span<const Stage> stages = Stages(),
                       bool tellNotJudged = true);

// Runs the enabled stages on the module of row index.
void CheckModule(ProjectRun& run, int index, std::span<const Stage> stages = Stages());

}  // namespace tallowmere
