#pragma once

#include <string>

namespace tallowmere {

class ReportStream;
struct Project;
struct Review;
struct RunResult;

// The report of one run: the JSON object, or the six counts as text lines.
// The JSON object holds the findings too, what review asked for, and
// whether the run was stopped before its end. It is written as it is made,
// a finding at a time, with the bytes of one dump() and a line end.
void WriteJsonReport(ReportStream& out, const Project& project, const RunResult& result,
                     const Review* review, bool stopped);
// The same object without the line end, as a group's report holds it.
void WriteJsonObject(ReportStream& out, const Project& project, const RunResult& result,
                     const Review* review, bool stopped);
std::string TextReport(const RunResult& result);
// What a user looks for once a run is over: how many Public declarations it
// made Private (which the six counts leave out) and where the cleaned copy
// is, or why there is none to look at.
std::string RunSummary(const RunResult& result, const std::string& workingCopy);
// One project's report as text without the diff: the counts, the lines
// review asked for (a check's verdict needs its findings shown), the
// summary once a run went (scratch: its working copy was not kept).
std::string ProjectTextReport(const Project& project, const RunResult& result,
                              const Review& review, bool ran, bool scratch);

}  // namespace tallowmere
