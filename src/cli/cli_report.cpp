#include "cli/cli_report.h"

#include <nlohmann/json.hpp>

#include "cli/cli_front_end.h"
#include "cli/review_report.h"
#include "core/run/frm_tallowmere.h"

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

nlohmann::ordered_json Count(const FrmTallowmere& w, int label) {
  const std::string& text = w.LabelText(label);
  if (text.empty()) return nullptr;
  return std::stoll(text);
}

}  // namespace

std::string JsonReport(const FrmTallowmere& w, const Review* review) {
  nlohmann::ordered_json report;
  report["project"] = DisplayText(w.state.ProjectFilePath);
  report["working_folder"] = DisplayText(w.WorkingFolder());
  report["modules"] = nlohmann::ordered_json::array();
  for (const auto& row : w.ListModules().Rows()) report["modules"].push_back(DisplayText(row));
  report["counts"] = {
      {"dim", Count(w, kLabDim)},         {"unused_dim", Count(w, kLabUnusedDim)},
      {"private", Count(w, kLabPrivate)}, {"unused_private", Count(w, kLabUnusedPrivate)},
      {"public", Count(w, kLabPublic)},   {"unused_public", Count(w, kLabUnusedPublic)},
  };
  report["errors"] = nlohmann::ordered_json::array();
  for (const auto& error : w.Errors()) {
    report["errors"].push_back({{"procedure", error.procedure},
                                {"number", error.number},
                                {"description", error.description}});
  }
  report["messages"] = nlohmann::ordered_json::array();
  for (const auto& message : w.Messages()) {
    report["messages"].push_back(
        {{"text", DisplayText(message.text)}, {"icon", IconName(message.icon)}});
  }
  AddReviewJson(report, w, review);
  return report.dump() + "\n";
}

std::string TextReport(const FrmTallowmere& w) {
  std::string out;
  for (int label = 0; label < kLabelCount; ++label) {
    const std::string& value = w.LabelText(label);
    out += std::string(kLabelCaptions[static_cast<std::size_t>(label)] + 1) + ": " +
           (value.empty() ? "-" : value) + "\n";
  }
  return out;
}

}  // namespace tallowmere
