#include "cli/review_report.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "cli/count_report.h"
#include "cli/report_stream.h"
#include "cli/review_options.h"
#include "core/base/display_text.h"
#include "core/files/path_style.h"
#include "core/project_run/project.h"
#include "core/project_run/run_result.h"

namespace tallowmere {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted;
  AppendJsonString(quoted, text);
  return quoted;
}

// Before the first hunk, where patch and git apply pass over it: which
// folder the paths start from, since it may lie above the project's.
std::string DiffHeading(const Review& review) {
  if (review.diffs.empty()) return "";
  return "# Paths from " + DisplayText(review.diffFolder) +
         " (apply there with patch -p1 or git apply)\n";
}

void AppendMember(std::string& out, std::string_view key, std::string_view text) {
  out += ",\"";
  out += key;
  out += "\":";
  AppendJsonString(out, text);
}

void AppendMember(std::string& out, std::string_view key, int number) {
  out += ",\"";
  out += key;
  out += "\":";
  out += std::to_string(number);
}

// The diff of every module for reading, as one JSON string: text from the
// project that is not UTF-8 is shown as Windows-1252, module by module, and
// each module's text is escaped and written on its own.
void WriteDiffJson(ReportStream& out, const Review& review) {
  out.Write(",\"diff_folder\":");
  out.Write(Quoted(DisplayText(review.diffFolder)));
  out.Write(",\"diff\":\"");
  out.Write(JsonStringContent(DiffHeading(review)));
  for (const auto& module : review.diffs) out.Write(JsonStringContent(DisplayText(module.diff)));
  out.Write("\"");
}

}  // namespace

// The finding as one compact JSON object, written out by hand: with some ten
// thousand findings in a large project, building a document object for each
// cost more than the rest of the report together. The bytes are those of the
// document's dump().
std::string FindingJson(const Project& project, const Finding& f) {
  std::string out = "{\"module\":";
  AppendJsonString(out, DisplayText(f.module));
  AppendMember(out, "path", DisplayText(project.ModulePath(f.module)));
  AppendMember(out, "line", f.originalLine);
  AppendMember(out, "column", f.column);
  if (f.workingLine > 0) {
    AppendMember(out, "working_line", f.workingLine);
  } else {
    out += ",\"working_line\":null";
  }
  AppendMember(out, "name", DisplayText(f.name));
  AppendMember(out, "kind", f.kind);
  AppendMember(out, "verdict", f.verdict);
  out += f.removed ? ",\"removed\":true}" : ",\"removed\":false}";
  return out;
}

// By the module's row in the module list, then by line; the rows are looked
// up once a finding, not once a comparison.
std::vector<const Finding*> FindingsInOrder(const Project& project, const RunResult& result) {
  std::map<std::string, int> rows;
  for (int row = 0; row < project.modules.Count(); ++row) {
    rows.try_emplace(project.modules.Row(row), row);
  }
  struct Placed {
    int row;
    int line;
    const Finding* finding;
  };
  std::vector<Placed> placed;
  placed.reserve(result.findings.size());
  for (const Finding& f : result.findings) {
    const auto it = rows.find(f.module);
    placed.push_back({it == rows.end() ? 0 : it->second, f.originalLine, &f});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return std::pair(a.row, a.line) < std::pair(b.row, b.line);
  });
  std::vector<const Finding*> ordered;
  ordered.reserve(placed.size());
  for (const Placed& p : placed) ordered.push_back(p.finding);
  return ordered;
}

int KeptCount(const RunResult& result) {
  return static_cast<int>(std::count_if(result.findings.begin(), result.findings.end(),
                                        [](const Finding& f) { return f.Kept(); }));
}

std::string ReportedPath(const Project& project, const std::string& module,
                         const std::string& pathsFrom) {
  if (pathsFrom.empty()) return project.ModulePath(module);
  return RelativePath(pathsFrom, project.ProjectFolder + project.ModulePath(module));
}

std::string FindingLine(const Project& project, const Finding& f, const std::string& pathsFrom) {
  return DisplayText(ReportedPath(project, f.module, pathsFrom)) + ":" + std::to_string(f.originalLine) + ":" +
         std::to_string(f.column) + ": " + f.verdict + " " + f.kind + " " + DisplayText(f.name);
}

int NoHandlerCount(const RunResult& result) {
  return static_cast<int>(std::count_if(result.findings.begin(), result.findings.end(),
                                        [](const Finding& f) { return f.NoHandler(); }));
}

void WriteReviewJson(ReportStream& out, const Project& project, const RunResult& result,
                     const Review* review) {
  if (const int kept = KeptCount(result); kept > 0) WriteMembers(out, {{"kept", kept}});
  if (const int left = NoHandlerCount(result); left > 0) {
    WriteMembers(out, {{"procedures_left_without_handler", left}});
  }
  out.Write(",\"findings\":[");
  bool first = true;
  for (const Finding* f : FindingsInOrder(project, result)) {
    if (!first) out.Write(",");
    first = false;
    out.Write(FindingJson(project, *f));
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

std::string ReviewLines(const Project& project, const RunResult& result, const Review& review) {
  std::string out;
  for (std::size_t r = 0; r < review.rounds.size(); ++r) out += RoundLine(r + 1, review.rounds[r]);
  if (review.options.list) {
    for (const Finding* finding : FindingsInOrder(project, result)) {
      if (!finding->Kept()) out += FindingLine(project, *finding, review.pathsFrom) + "\n";
    }
  }
  return out;
}

std::string ReviewDiff(const Review& review) {
  std::string out = DiffHeading(review);
  for (const auto& module : review.diffs) out += module.diff;
  return out;
}

}  // namespace tallowmere
