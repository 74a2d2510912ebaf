#pragma once

#include <span>
#include <string>

namespace tallowmere {

struct Project;
struct RunResult;
class ReportStream;
struct Finding;

// The run's findings as one SARIF 2.1.0 log, the form code-scanning
// services and editors read: a rule per kind of finding, a result per
// finding located in the user's own file, relative to the folder that holds
// the project and all its modules (ModulesRootOf), which the log names.
// Written as it is made, a result at a time, with the bytes of the whole
// log's dump(2) and a line end.
void WriteSarifReport(ReportStream& out, const Project& project, const RunResult& result,
                      const std::string& version);

// One project's findings in a group's log.
struct SarifProject {
  const Project* project;
  const RunResult* result;
};
// A group's findings as one log of one run (code-scanning services take one
// run of a tool per upload), rooted at root, the folder that holds the
// group's projects and all their modules; each result names its project
// (the project file's path from there) among its properties.
void WriteSarifGroupReport(ReportStream& out, const std::string& root,
                           std::span<const SarifProject> projects, const std::string& version);

// One result of the log, as it stands there, for a finding in the module at
// path (from the log's root): the result object's dump(2) with every line
// moved eight blanks right, without a final line end. A group's result
// names its project.
std::string SarifResult(const std::string& path, const Finding& finding,
                        const std::string& project = "");

}  // namespace tallowmere
