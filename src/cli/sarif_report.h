#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;

// The run's findings as one SARIF 2.1.0 log, the form code-scanning
// services and editors read: a rule per kind of finding, a result per
// finding located in the user's own file, relative to the project's folder.
std::string SarifReport(const FrmTallowmere& w, const std::string& version);

}  // namespace tallowmere
