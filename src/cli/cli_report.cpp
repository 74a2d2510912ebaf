/*
 * Builds a run's report either as JSON or as text lines. For JSON it collects the project, module
 * rows, counts, errors and messages into an ordered object. It then dumps that object, cuts off
 * the closing brace, and streams the review's members after it through ReportStream, so the
 * findings follow one at a time rather than joining the object first. The text form joins the
 * count lines, the optional kept and handler lines, the review lines and, after a run, a summary
 * naming the working copy. Paths and texts pass through DisplayText before they go out.
 */
#include "cli/cli_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/count_report.h"
#include "cli/report_stream.h"
#include "cli/review_report.h"
#include "core/base/display_text.h"
#include "core/project_run/project.h"
#include "core/project_run/run_result.h"

namespace tallowmere {
namespace {

// Gives each icon its JSON name. kNone, and any value the switch does not list, comes out as
// "none".
const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return "information";
    case MessageIcon::kCritical:
      return "critical";
    case MessageIcon::kNone:
      break;
  }
  return "none";
}

}  // namespace

// Adds only the line end. A group report calls WriteJsonObject directly so that it can nest the
// object.
void WriteJsonReport(ReportStream& out, const Project& project, const RunResult& result,
                     const Review* review, bool stopped) {
  WriteJsonObject(out, project, result, review, stopped);
  out.Write("\n");
}

void WriteJsonObject(ReportStream& out, const Project& project, const RunResult& result,
                     const Review* review, bool stopped) {
  // ordered_json keeps keys in insertion order, so the report's keys appear in the order they are
  // set here.
  nlohmann::ordered_json report;
  report["project"] = DisplayText(project.ProjectFilePath);
  report["working_folder"] = DisplayText(project.WorkingFolder());
  report["modules"] = nlohmann::ordered_json::array();
  for (const auto& row : project.modules.Rows()) report["modules"].push_back(DisplayText(row));
  report["counts"] = CountsJson(result.counts);
  // As the text report's summary: null when the Public analysis did not run.
  const std::optional<int> madePrivate = result.MadePrivate();
  // A missing value becomes JSON null rather than 0, so a reader can tell "not run" from "none
  // made private".
  report["made_private"] = madePrivate ? nlohmann::ordered_json(*madePrivate) : nullptr;
  report["errors"] = nlohmann::ordered_json::array();
  for (const auto& error : result.errors) {
    nlohmann::ordered_json box = {{"procedure", error.procedure},
                                  {"number", error.number},
                                  {"description", error.description}};
    // The "path" key is present only for errors that carry a path.
    if (!error.path.empty()) box["path"] = DisplayText(error.path);
    report["errors"].push_back(box);
  }
  report["messages"] = nlohmann::ordered_json::array();
  for (const auto& message : result.messages) {
    report["messages"].push_back(
        {{"text", DisplayText(message.text)}, {"icon", IconName(message.icon)}});
  }
  // A stopped run's counts and findings cover only the modules it reached.
  report["stopped"] = stopped;
  // Open: the review's members, findings first, follow one at a time.
  std::string head = report.dump();
  head.pop_back();
  out.Write(head);
  WriteReviewJson(out, project, result, review);
  out.Write("}");
}

// The declarations the user kept, and the procedures the error handlers
// left alone, follow the six counts, when there are any.
std::string TextReport(const RunResult& result) {
  std::string report = CountLines(result.counts);
  // Each extra line appears only when its count is above zero. A run that kept nothing prints just
  // the six count lines.
  if (const int kept = KeptCount(result); kept > 0) report += "Kept: " + std::to_string(kept) + "\n";
  if (const int left = NoHandlerCount(result); left > 0) {
    report += "Procedures left without a handler: " + std::to_string(left) + "\n";
  }
  return report;
}

std::string RunSummary(const RunResult& result, const std::string& workingCopy) {
  const std::optional<int> made = result.MadePrivate();
  // A run without the Public analysis shows "-" here, in the same case where the JSON report shows
  // null.
  const std::string madePrivate = made ? std::to_string(*made) : "-";
  return "Public Declarations Made Private: " + madePrivate + "\n" +
         "Working copy: " + workingCopy + "\n";
}

std::string ProjectTextReport(const Project& project, const RunResult& result,
                              const Review& review, bool ran, bool scratch) {
  std::string report = TextReport(result) + ReviewLines(project, result, review);
  // The summary is added only after a run went. With scratch set, the temporary working copy is
  // gone, so the text explains why there is none instead of giving a path.
  if (ran) {
    report += RunSummary(result, scratch ? "none kept (a check works in a temporary folder)"
                                         : DisplayText(project.WorkingFolder()));
  }
  return report;
}

}  // namespace tallowmere
