#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

class RowTable;

// The names a module reaches through an object: a word right after a "."
// (blanks between allowed), outside string literals and comments, whatever
// stands before the dot (m_oPeer.Send, Me.Reset, .Caption in a With block,
// oCallback.NotifyOnConnect). VB reaches a Private member only unqualified,
// so a member named so in its own module must stay Public, even when the
// object is another instance of its own class.
class QualifiedUses {
 public:
  explicit QualifiedUses(const RowTable& rows);
  // Whether the declared name is one of them, in any letter case, without
  // its type suffix or brackets.
  bool Holds(std::string_view name) const;

 private:
  std::vector<std::string> names_;  // folded and sorted
};

}  // namespace tallowmere
