#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tallowmere {

class FrmTallowmere;
struct Finding;
struct Review;

// "Module1.bas:12: unused Dim x", the form editors and CI logs jump from.
std::string FindingLine(const Finding& finding);

// The findings, and what the review options asked for, added to the JSON
// report: "findings" always; "rounds" with --until-stable and "diff" with
// --diff.
void AddReviewJson(nlohmann::ordered_json& report, const FrmTallowmere& w, const Review* review);

// What follows the six count lines: a line per round, a line per finding and
// the diff, each when asked for.
std::string ReviewText(const FrmTallowmere& w, const Review& review);

}  // namespace tallowmere
