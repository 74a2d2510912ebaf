#include "cli/review_report.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cli/cli_front_end.h"
#include "cli/count_report.h"
#include "cli/report_stream.h"
#include "cli/review_options.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

nlohmann::ordered_json FindingJson(const FrmTallowmere& w, const Finding& f) {
  return {{"module", DisplayText(f.module)},
          {"path", DisplayText(w.ModulePath(f.module))},
          {"line", f.originalLine},
          {"column", f.column},
          {"working_line", f.workingLine > 0 ? nlohmann::ordered_json(f.workingLine) : nullptr},
          {"name", DisplayText(f.name)},
          {"kind", f.kind},
          {"verdict", f.verdict},
          {"removed", f.removed}};
}

// The diff of every module for reading, as one JSON string: text from the
// project that is not UTF-8 is shown as Windows-1252, module by module, and
// each module's text is escaped and written on its own.
void WriteDiffJson(ReportStream& out, const Review& review) {
  out.Write(",\"diff\":\"");
  for (const auto& module : review.diffs) out.Write(JsonStringContent(DisplayText(module.diff)));
  out.Write("\"");
}

}  // namespace

std::vector<const Finding*> FindingsInOrder(const FrmTallowmere& w) {
  std::map<std::string, int> rows;
  for (int row = 0; row < w.ListModules().Count(); ++row) {
    rows.try_emplace(w.ListModules().Row(row), row);
  }
  std::vector<const Finding*> ordered;
  for (const Finding& f : w.findings) ordered.push_back(&f);
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Finding* a, const Finding* b) {
    return std::pair(rows[a->module], a->originalLine) <
           std::pair(rows[b->module], b->originalLine);
  });
  return ordered;
}

int KeptCount(const FrmTallowmere& w) {
  return static_cast<int>(std::count_if(w.findings.begin(), w.findings.end(),
                                        [](const Finding& f) { return f.Kept(); }));
}

std::string FindingLine(const FrmTallowmere& w, const Finding& f) {
  return DisplayText(w.ModulePath(f.module)) + ":" + std::to_string(f.originalLine) + ":" +
         std::to_string(f.column) + ": " + f.verdict + " " + f.kind + " " + DisplayText(f.name);
}

void WriteReviewJson(ReportStream& out, const FrmTallowmere& w, const Review* review) {
  if (const int kept = KeptCount(w); kept > 0) WriteMembers(out, {{"kept", kept}});
  out.Write(",\"findings\":[");
  bool first = true;
  for (const Finding* f : FindingsInOrder(w)) {
    if (!first) out.Write(",");
    first = false;
    out.Write(FindingJson(w, *f).dump());
  }
  out.Write("]");
  if (review == nullptr) return;
  if (review->options.untilStable) {
    nlohmann::ordered_json rounds = nlohmann::ordered_json::array();
    for (const auto& round : review->rounds) rounds.push_back(CountsJson(round));
    WriteMembers(out, {{"rounds", std::move(rounds)}});
  }
  if (review->options.diff) WriteDiffJson(out, *review);
}

std::string ReviewLines(const FrmTallowmere& w, const Review& review) {
  std::string out;
  for (std::size_t r = 0; r < review.rounds.size(); ++r) out += RoundLine(r + 1, review.rounds[r]);
  if (review.options.list) {
    for (const Finding* finding : FindingsInOrder(w)) {
      if (!finding->Kept()) out += FindingLine(w, *finding) + "\n";
    }
  }
  return out;
}

std::string ReviewDiff(const Review& review) {
  std::string out;
  for (const auto& module : review.diffs) out += module.diff;
  return out;
}

}  // namespace tallowmere
