#include "cli/cli_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/cli_front_end.h"
#include "cli/count_report.h"
#include "cli/report_stream.h"
#include "cli/review_report.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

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

void WriteJsonReport(ReportStream& out, const FrmTallowmere& w, const Review* review,
                     bool stopped) {
  nlohmann::ordered_json report;
  report["project"] = DisplayText(w.state.ProjectFilePath);
  report["working_folder"] = DisplayText(w.WorkingFolder());
  report["modules"] = nlohmann::ordered_json::array();
  for (const auto& row : w.ListModules().Rows()) report["modules"].push_back(DisplayText(row));
  report["counts"] = CountsJson(ShownCounts(w));
  report["errors"] = nlohmann::ordered_json::array();
  for (const auto& error : w.Errors()) {
    nlohmann::ordered_json box = {{"procedure", error.procedure},
                                  {"number", error.number},
                                  {"description", error.description}};
    if (!error.path.empty()) box["path"] = DisplayText(error.path);
    report["errors"].push_back(box);
  }
  report["messages"] = nlohmann::ordered_json::array();
  for (const auto& message : w.Messages()) {
    report["messages"].push_back(
        {{"text", DisplayText(message.text)}, {"icon", IconName(message.icon)}});
  }
  // A stopped run's counts and findings cover only the modules it reached.
  report["stopped"] = stopped;
  // Open: the review's members, findings first, follow one at a time.
  std::string head = report.dump();
  head.pop_back();
  out.Write(head);
  WriteReviewJson(out, w, review);
  out.Write("}\n");
}

// The declarations the user kept, and the procedures the error handlers
// left alone, follow the six counts, when there are any.
std::string TextReport(const FrmTallowmere& w) {
  std::string report = CountLines(ShownCounts(w));
  if (const int kept = KeptCount(w); kept > 0) report += "Kept: " + std::to_string(kept) + "\n";
  if (const int left = NoHandlerCount(w); left > 0) {
    report += "Procedures left without a handler: " + std::to_string(left) + "\n";
  }
  return report;
}

std::string RunSummary(const FrmTallowmere& w, const std::string& workingCopy) {
  std::string madePrivate = "-";
  if (ShownCounts(w).values[kLabPublic]) {
    madePrivate = std::to_string(std::count_if(
        w.findings.begin(), w.findings.end(),
        [](const Finding& f) { return f.verdict == "made private" && !f.Kept(); }));
  }
  return "Public Declarations Made Private: " + madePrivate + "\n" +
         "Working copy: " + workingCopy + "\n";
}

}  // namespace tallowmere
