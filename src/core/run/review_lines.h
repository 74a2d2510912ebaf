#pragma once

#include <string>
#include <vector>

#include "core/stage_api/finding.h"

namespace tallowmere {

struct Project;

// What both Review windows show of a module: its user's file against its
// working copy, line by line, worked out here so that both show the same.
enum class ReviewLineKind { kSame, kRemoved, kAdded };

struct ReviewLine {
  ReviewLineKind kind = ReviewLineKind::kSame;
  int userLine = 0;     // 1-based in the user's file; 0 for an added line
  int workingLine = 0;  // 1-based in the working copy; 0 for a removed line
  std::string text;     // as the file holds it, without its line end
  // The finding of the line, as a reviewer reads it beside the line: "unused
  // Dim iSpare: no use found in its procedure"; empty for none.
  std::string finding;
};

// Every line of the module of row, the user's file (as opening recorded it)
// against the working copy, lines compared without their line ends; a
// finding goes beside the working copy's line it names, a removed one beside
// the user's line. Empty when either side cannot be read.
std::vector<ReviewLine> ReviewLines(Project& project, const std::vector<Finding>& findings,
                                    const std::string& row);

// A finding as it reads beside its line.
std::string FindingNote(const Finding& finding);

}  // namespace tallowmere
