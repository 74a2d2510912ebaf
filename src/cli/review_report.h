#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tallowmere {

class FrmTallowmere;
struct Finding;
struct Review;

// The findings in the module list's order, each module's by line in the
// user's file.
std::vector<const Finding*> FindingsInOrder(const FrmTallowmere& w);

// "../Shared/Tools.bas:12:9: unused Dim x", the form editors and CI logs
// jump from: the user's own file, line and column.
std::string FindingLine(const FrmTallowmere& w, const Finding& finding);

// How many declarations the user kept that an analysis would have judged.
int KeptCount(const FrmTallowmere& w);

// The findings, and what the review options asked for, added to the JSON
// report: "findings" always; "rounds" with --until-stable and "diff" with
// --diff.
void AddReviewJson(nlohmann::ordered_json& report, const FrmTallowmere& w, const Review* review);

// What follows the six count lines: a line per round and a line per finding,
// each when asked for.
std::string ReviewLines(const FrmTallowmere& w, const Review& review);
// The diff when asked for, in the bytes of the files: it ends the report, so
// that patch and git apply find nothing after its last hunk.
std::string ReviewDiff(const Review& review);

}  // namespace tallowmere
