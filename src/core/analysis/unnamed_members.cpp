/*
 * Collects the members that a module names in "Attribute <name>.VB_UserMemId" lines, with brackets
 * stripped and letter case folded, and answers whether a declared name is one of them. Both the
 * constructor and Holds pass names through Bare, so "[_NewEnum]" and "_newenum" compare as equal.
 */
#include "core/analysis/unnamed_members.h"

#include <algorithm>

#include "core/base/case_fold.h"
#include "core/base/row_table.h"

namespace tallowmere {
namespace {

constexpr std::string_view kAttribute = "Attribute ";
constexpr std::string_view kUserMemId = ".VB_USERMEMID";

// "[_NewEnum]" and "_NewEnum" name the same member.
std::string Bare(std::string_view name) {
  // Brackets are stripped only when both ends are present.
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  std::string folded;
  FoldInto(name, folded);
  return folded;
}

// The member an attribute line names with VB_UserMemId, or empty.
std::string_view MemberOf(std::string_view row) {
  const auto first = row.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  row.remove_prefix(first);
  if (!row.starts_with(kAttribute)) return {};
  row.remove_prefix(kAttribute.size());
  const auto dot = row.find('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  // The text at the dot must match ".VB_USERMEMID" in any case; for example "Attribute
  // Item.VB_UserMemId = 0" yields "Item".
  if (FindFolded(row.substr(dot, kUserMemId.size()), kUserMemId) != 0) return {};
  const std::string_view after = row.substr(dot + kUserMemId.size());
  // Rejects a longer attribute name such as ".VB_UserMemIdX"; only a blank, "=" or the end of the
  // row may follow.
  if (!after.empty() && after.front() != ' ' && after.front() != '=') return {};
  return row.substr(0, dot);
}

}  // namespace

UnnamedMembers::UnnamedMembers(const RowTable& rows) {
  for (const std::string& row : rows.Rows()) {
    const std::string_view member = MemberOf(row);
    if (!member.empty()) names_.push_back(Bare(member));
  }
}

bool UnnamedMembers::Holds(std::string_view name) const {
  if (names_.empty()) return false;
  // A linear search, because names_ is kept unsorted.
  return std::find(names_.begin(), names_.end(), Bare(name)) != names_.end();
}

}  // namespace tallowmere
