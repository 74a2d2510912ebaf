#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_result.h"

namespace tallowmere {

class FrmTallowmere;

// The Public analysis of the module's working file: each Public or Static
// declaration used in no other module becomes Private when its own module
// uses it, and is otherwise marked, or with kRemoveUnused set removed, with its block.
// The other modules are read as they stand in the working folder. Failures
// show a box (SearchPublic or ScanPublic); the file then stays as it was.
void SearchPublic(FrmTallowmere& w, const std::string& fileName);

// The same work on the module's text; the other modules are still read from
// the working folder. The new text ends with a line break after every row;
// nothing when the scan failed. Raises what SearchPublic reports.
std::optional<AnalysisResult> SearchPublicText(FrmTallowmere& w, std::string_view text,
                                               const std::string& fileName);

// Where a declaration the Public scan found names its scope.
struct PublicDeclaration {
  bool isStatic = false;      // found through "Static", not "Public"
  std::size_t keywordAt = 0;  // the keyword's position in the row as read
};

// Finds the Public and Static declarations of the module in ListProcedure
// and counts their uses inside it (ListNames, ListIndex, ListNSource; ListN
// all "0"). After a failure (box naming ScanPublic) nothing is given.
std::optional<std::vector<PublicDeclaration>> ScanPublic(FrmTallowmere& w);

// LabPublic and LabUnusedPublic show the counters.
void ShowPublicCounts(FrmTallowmere& w);

}  // namespace tallowmere
