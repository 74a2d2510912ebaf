#pragma once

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

// One result of the log, as it stands there, for a finding in the module at
// path (from the log's root): the result object's dump(2) with every line
// moved eight blanks right, without a final line end.
std::string SarifResult(const std::string& path, const Finding& finding);

}  // namespace tallowmere
