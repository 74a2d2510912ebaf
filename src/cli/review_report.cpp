#include "cli/review_report.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "cli/cli_front_end.h"
#include "cli/review_options.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

// The JSON report's names of the six counts, in the labels' order.
constexpr std::array<const char*, kLabelCount> kCountKeys = {
    "dim", "unused_dim", "private", "unused_private", "public", "unused_public"};
constexpr std::array<const char*, 3> kKinds = {"Dim", "Private", "Public"};

nlohmann::ordered_json CountsJson(const RunCounts& counts) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (std::size_t label = 0; label < kCountKeys.size(); ++label) {
    const auto& value = counts.values[label];
    object[kCountKeys[label]] = value ? nlohmann::ordered_json(*value) : nullptr;
  }
  return object;
}

nlohmann::ordered_json FindingsJson(const FrmTallowmere& w) {
  nlohmann::ordered_json findings = nlohmann::ordered_json::array();
  for (const Finding* f : FindingsInOrder(w)) {
    findings.push_back(
        {{"module", DisplayText(f->module)},
         {"path", DisplayText(w.ModulePath(f->module))},
         {"line", f->originalLine},
         {"column", f->column},
         {"working_line", f->workingLine > 0 ? nlohmann::ordered_json(f->workingLine) : nullptr},
         {"name", DisplayText(f->name)},
         {"kind", f->kind},
         {"verdict", f->verdict},
         {"removed", f->removed}});
  }
  return findings;
}

std::string Count(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : "-";
}

// "Round 1: Dim 8 (3 unused), Private 26 (8 unused), Public -".
std::string RoundLine(std::size_t round, const RunCounts& counts) {
  std::string line = "Round " + std::to_string(round) + ":";
  for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
    const auto& total = counts.values[2 * kind];
    const auto& unused = counts.values[2 * kind + 1];
    line += std::string(kind == 0 ? " " : ", ") + kKinds[kind] + " " + Count(total);
    if (total || unused) line += " (" + Count(unused) + " unused)";
  }
  return line + "\n";
}

// The diff of every module for reading: text from the project that is not
// UTF-8 is shown as Windows-1252, module by module.
std::string DiffForJson(const Review& review) {
  std::string text;
  for (const auto& module : review.diffs) text += DisplayText(module.diff);
  return text;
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
    return std::pair(rows[a->module], a->originalLine) < std::pair(rows[b->module], b->originalLine);
  });
  return ordered;
}

std::string FindingLine(const FrmTallowmere& w, const Finding& f) {
  return DisplayText(w.ModulePath(f.module)) + ":" + std::to_string(f.originalLine) + ":" +
         std::to_string(f.column) + ": " + f.verdict + " " + f.kind + " " + DisplayText(f.name);
}

void AddReviewJson(nlohmann::ordered_json& report, const FrmTallowmere& w, const Review* review) {
  report["findings"] = FindingsJson(w);
  if (review == nullptr) return;
  if (review->options.untilStable) {
    report["rounds"] = nlohmann::ordered_json::array();
    for (const auto& round : review->rounds) report["rounds"].push_back(CountsJson(round));
  }
  if (review->options.diff) report["diff"] = DiffForJson(*review);
}

std::string ReviewText(const FrmTallowmere& w, const Review& review) {
  std::string out;
  for (std::size_t r = 0; r < review.rounds.size(); ++r) out += RoundLine(r + 1, review.rounds[r]);
  if (review.options.list) {
    for (const Finding* finding : FindingsInOrder(w)) out += FindingLine(w, *finding) + "\n";
  }
  // Bytes as they are, so the diff goes through patch.
  for (const auto& module : review.diffs) out += module.diff;
  return out;
}

}  // namespace tallowmere
