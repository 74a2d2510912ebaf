#pragma once

#include <string>
#include <vector>

namespace tallowmere {

class ReportStream;
struct Finding;
struct Project;
struct Review;
struct RunResult;

// The findings in the module list's order, each module's by line in the
// user's file.
std::vector<const Finding*> FindingsInOrder(const Project& project, const RunResult& result);

// A module's path as the reports name it: from the project's folder, as the
// project lists it ("../Shared/Tools.bas"), or from the folder pathsFrom
// when one is given (a group's, whose projects' paths then start alike).
std::string ReportedPath(const Project& project, const std::string& module,
                         const std::string& pathsFrom = "");

// "../Shared/Tools.bas:12:9: unused Dim x", the form editors and CI logs
// jump from: the user's own file, line and column.
std::string FindingLine(const Project& project, const Finding& finding,
                        const std::string& pathsFrom = "");

// One finding of the JSON report: a compact object with module, path, line,
// column, working_line (null when the row is gone), name, kind, verdict and
// removed, in that order.
std::string FindingJson(const Project& project, const Finding& finding);

// How many declarations the user kept that an analysis would have judged.
int KeptCount(const RunResult& result);
// How many procedures the error handlers left without one.
int NoHandlerCount(const RunResult& result);

// The findings, and what the review options asked for, as the last members
// of the JSON report, each after a comma, written into an object the caller
// opened and closes: "kept" when the user kept any,
// "procedures_left_without_handler" when there are any, "findings" always, one
// finding at a time; "rounds" with --until-stable, and with --diff
// "diff_folder" and "diff", module by module.
void WriteReviewJson(ReportStream& out, const Project& project, const RunResult& result,
                     const Review* review);

// What follows the six count lines: a line per round and a line per finding,
// each when asked for, its path from review's pathsFrom.
std::string ReviewLines(const Project& project, const RunResult& result, const Review& review);
// The diff when asked for, in the bytes of the files, after a comment line
// naming the folder its paths start from: it ends the report, so that patch
// and git apply find nothing after its last hunk.
std::string ReviewDiff(const Review& review);

}  // namespace tallowmere
