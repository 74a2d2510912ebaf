/*
 * Tells an attribute of a single member from one of the whole module by a dot in the word that
 * follows "Attribute ".
 */
#include "core/base/member_attribute.h"

namespace tallowmere {

bool IsMemberAttribute(std::string_view line) {
  constexpr std::string_view kAttribute = "Attribute ";
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  if (!line.starts_with(kAttribute)) return false;
  line.remove_prefix(kAttribute.size());
  // The word ends at the next blank or at the line's end, so a dot later on the line, after the
  // "=", does not count.
  const std::string_view word = line.substr(0, line.find(' '));
  return word.find('.') != std::string_view::npos;
}

}  // namespace tallowmere
