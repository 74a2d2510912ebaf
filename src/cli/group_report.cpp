/*
 * Builds a group's report from each project's outcome, as text or as JSON written piece by piece.
 * The text form heads each project's report with its path from root and gathers every project's
 * diffs into one Review whose diff folder is root. The JSON form writes the group's head object,
 * leaves it open, then streams each project's object through WriteJsonObject into a "projects"
 * array.
 */
#include "cli/group_report.h"

#include <nlohmann/json.hpp>

#include "cli/cli_report.h"
#include "cli/report_stream.h"
#include "cli/review_options.h"
#include "cli/review_report.h"
#include "core/base/display_text.h"
#include "core/files/path_style.h"

namespace tallowmere {

std::string GroupTextReport(std::span<const ProjectOutcome> projects, const std::string& root,
                            bool scratch) {
  std::string report;
  Review diffs;
  diffs.diffFolder = root;
  for (const ProjectOutcome& outcome : projects) {
    const Project& project = *outcome.project;
    // A blank line goes between projects; none comes before the first, since the report is still
    // empty then.
    if (!report.empty()) report += "\n";
    report += "Project: " + DisplayText(RelativePath(root, project.ProjectFilePath)) + "\n";
    report += ProjectTextReport(project, outcome.result, outcome.review, outcome.ran, scratch);
    diffs.diffs.insert(diffs.diffs.end(), outcome.review.diffs.begin(), outcome.review.diffs.end());
  }
  // One heading for the whole diff, which one patch -p1 in root applies.
  return report + ReviewDiff(diffs);
}

void WriteGroupJsonReport(ReportStream& out, const std::string& group,
                          const std::vector<std::string>& messages,
                          std::span<const ProjectOutcome> projects, bool stopped) {
  nlohmann::ordered_json head;
  head["group"] = DisplayText(group);
  head["messages"] = nlohmann::ordered_json::array();
  for (const std::string& message : messages) head["messages"].push_back(DisplayText(message));
  head["stopped"] = stopped;
  std::string text = head.dump();
  // dump() ends with the head's closing brace; cutting it leaves the object open, so "projects"
  // follows "stopped" as one more member, and the final "]}" closes both the array and the object.
  text.pop_back();
  out.Write(text);
  out.Write(",\"projects\":[");
  bool first = true;
  for (const ProjectOutcome& outcome : projects) {
    if (!first) out.Write(",");
    first = false;
    WriteJsonObject(out, *outcome.project, outcome.result, &outcome.review, stopped);
  }
  out.Write("]}\n");
}

}  // namespace tallowmere
