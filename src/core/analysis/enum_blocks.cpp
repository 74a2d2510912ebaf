/*
 * Finds Enum headings for the Public analysis and counts a member's uses as uses of its Enum.
 * FindPublicEnum reads a heading, and EnumMembers lists the names up to "End Enum".
 * WithEnumMembers adds those names after the declared ones and records each member's owner. After
 * the uses are counted over that list, DeclaredUses adds each member's count into its owner's and
 * cuts the list back to the declared names. So counts must follow the order of counted.names.
 */
#include "core/analysis/enum_blocks.h"

#include <algorithm>
#include <array>

#include "core/analysis/marks.h"
#include "core/base/code_page.h"
#include "core/base/failure.h"
#include "core/base/row_table.h"
#include "core/prepare/object_names.h"

namespace tallowmere {
namespace {

constexpr std::string_view kEnumWord = "Enum ";
constexpr std::string_view kPublicWord = "Public ";
constexpr std::array<std::string_view, 1> kEnumEnds = {kEndEnum};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The leading run of characters IsWordChar accepts; it is empty when the first character is not
// one of them.
std::string_view WordAt(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(0, end);
}

}  // namespace

EnumHeading FindPublicEnum(std::span<const std::string> objects, std::string_view row) {
  const auto at = row.find_first_not_of(" \t");
  if (at == std::string_view::npos) return {};
  std::string_view rest = row.substr(at);
  // A row with "Private " or another word before "Enum " fails the next test and gives nothing.
  const bool bare = !rest.starts_with(kPublicWord);
  if (!bare) rest.remove_prefix(kPublicWord.size());
  if (!rest.starts_with(kEnumWord)) return {};
  rest.remove_prefix(kEnumWord.size());
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  std::string name(WordAt(rest));
  if (name.empty() || IsEvent(objects, name)) return {};
  // keywordAt is the position of the row's first word ("Public" or "Enum"), not of the name.
  return {{std::move(name), at}, bare};
}

std::vector<std::string> EnumMembers(const RowTable& rows, int heading) {
  std::vector<std::string> members;
  // Without an "End Enum", the scan runs to the last row.
  for (int r = heading + 1; r < rows.Count(); ++r) {
    const std::string& row = rows.Row(r);
    if (BeginsWithAnyOf(row, kEnumEnds)) break;
    const auto first = row.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    // A comment row, a marked row and a hidden member ([_Last]) name
    // nothing code calls by a plain word.
    const std::string_view member = WordAt(std::string_view(row).substr(first));
    if (!member.empty()) members.emplace_back(member);
  }
  return members;
}

CountedNames WithEnumMembers(const RowTable& rows, std::span<const std::string> names,
                             std::span<const int> headings, const std::vector<bool>& isEnum) {
  // The list begins with the declared names and their count, and has no owners yet.
  CountedNames counted{{names.begin(), names.end()}, names.size(), {}};
  for (std::size_t d = 0; d < isEnum.size(); ++d) {
    if (!isEnum[d]) continue;
    // headings[d] and isEnum[d] describe the same declaration d, so owners[m] is the index of the
    // Enum that member m belongs to.
    for (std::string& member : EnumMembers(rows, headings[d])) {
      counted.names.push_back(std::move(member));
      counted.owners.push_back(d);
    }
  }
  return counted;
}

std::vector<int> DeclaredUses(const CountedNames& counted, std::vector<int> counts, bool ownRows) {
  for (std::size_t m = 0; m < counted.owners.size(); ++m) {
    // Member m's count sits at counts[declared + m]. In the Enum's own module, its declaring row
    // is taken off, and a negative result adds nothing.
    const int member = counts[counted.declared + m] - (ownRows ? 1 : 0);
    int& owner = counts[counted.owners[m]];
    // The sum is made in long long and capped at kMaxRows: an owner at 32000 with a member at 1000
    // stays at 32767.
    owner = static_cast<int>(std::min<long long>(kMaxRows, 0LL + owner + std::max(member, 0)));
  }
  // The member entries are dropped, which leaves one count for each declared name.
  counts.resize(counted.declared);
  return counts;
}

}  // namespace tallowmere
