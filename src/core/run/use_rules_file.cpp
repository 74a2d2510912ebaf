#include "core/run/use_rules_file.h"

#include "core/base/byte_order_mark.h"
#include "core/base/case_fold.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kIgnoreSelfUsesKey = "IgnoreSelfUses";
constexpr std::string_view kKeepListKey = "KeepList";
constexpr std::string_view kIgnoreMissingKey = "IgnoreMissing";
constexpr std::string_view kLayoutKey = "Layout";

// Keys in any letter case, as a user editing the file may write them.
bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FindFolded(a, b) == 0;
}

}  // namespace

std::string UseRulesPath(const std::string& userDataPath) {
  return BesideFile(userDataPath, kUseRulesFileName);
}

std::string UseRulesText(const UseRules& rules) {
  std::string text(kIgnoreSelfUsesKey);
  text.append("=").append(rules.ignoreSelfUses ? "1" : "0").append(kLineBreak);
  text.append(kKeepListKey).append("=").append(rules.keepListPath).append(kLineBreak);
  // Only once chosen, so that a file written before stays as it was.
  if (rules.ignoreMissing) text.append(kIgnoreMissingKey).append("=1").append(kLineBreak);
  if (rules.layout != CodeLayout::kClassic) {
    text.append(kLayoutKey).append("=").append(CodeLayoutName(rules.layout)).append(kLineBreak);
  }
  return text;
}

UseRules ParseUseRules(std::string_view text) {
  UseRules rules;
  LineSource lines(WithoutByteOrderMark(text));
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (SameKey(key, kIgnoreSelfUsesKey)) {
      rules.ignoreSelfUses = value == "1";
    } else if (SameKey(key, kKeepListKey)) {
      rules.keepListPath = std::string(value);
    } else if (SameKey(key, kIgnoreMissingKey)) {
      rules.ignoreMissing = value == "1";
    } else if (SameKey(key, kLayoutKey)) {
      rules.layout = ParseCodeLayout(value).value_or(CodeLayout::kClassic);
    }
  }
  return rules;
}

UseRules ReadUseRules(const std::string& path) {
  if (!InspectPath(path).exists) return {};
  return ParseUseRules(ReadWholeFile(path));
}

// Through the engine's file layer, as the options file: the same rules on
// either system, and a crash never leaves the file half written.
void StoreUseRules(const std::string& path, const UseRules& rules) {
  if (rules.Default() && !InspectPath(path).exists) return;
  ReplaceWholeFile(path, UseRulesText(rules));
}

}  // namespace tallowmere
