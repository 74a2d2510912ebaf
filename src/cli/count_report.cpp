/*
 * Formats the six counts of RunCounts, stored as total and unused pairs for Dim, Private and
 * Public, as a JSON object, as labelled lines, or as one summary line per round. A count without a
 * value shows as JSON null or "-".
 */
#include "cli/count_report.h"

#include <array>
#include <optional>

namespace tallowmere {
namespace {

// The JSON report's names of the six counts, in the labels' order.
constexpr std::array<const char*, kLabelCount> kCountKeys = {
    "dim", "unused_dim", "private", "unused_private", "public", "unused_public"};
constexpr std::array<const char*, 3> kKinds = {"Dim", "Private", "Public"};

std::string Count(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : "-";
}

}  // namespace

nlohmann::ordered_json CountsJson(const RunCounts& counts) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (std::size_t label = 0; label < kCountKeys.size(); ++label) {
    const auto& value = counts.values[label];
    // Each key is indexed with the same label as the value, so the keys must keep the order of the
    // counts.
    object[kCountKeys[label]] = value ? nlohmann::ordered_json(*value) : nullptr;
  }
  return object;
}

std::string CountLines(const RunCounts& counts) {
  std::string out;
  for (std::size_t label = 0; label < counts.values.size(); ++label) {
    // The captions start with a blank that the window's layout wants.
    out += std::string(kLabelCaptions[label] + 1) + ": " + Count(counts.values[label]) + "\n";
  }
  return out;
}

std::string RoundLine(std::size_t round, const RunCounts& counts) {
  std::string line = "Round " + std::to_string(round) + ":";
  for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
    // The values are ordered by kind, two per kind. For example, Private uses index 2 for its
    // total and index 3 for its unused count.
    const auto& total = counts.values[2 * kind];
    const auto& unused = counts.values[2 * kind + 1];
    line += std::string(kind == 0 ? " " : ", ") + kKinds[kind] + " " + Count(total);
    // The unused part is shown only when either value is set. Total 8 with unused 3 gives "Dim 8
    // (3 unused)", and two empty values give just "Public -".
    if (total || unused) line += " (" + Count(unused) + " unused)";
  }
  return line + "\n";
}

}  // namespace tallowmere
