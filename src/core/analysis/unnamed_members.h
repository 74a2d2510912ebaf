#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

class RowTable;

// The members of a module that VB calls without their name: a class's
// default member (coll(1) calls Item) and its enumerator (For Each x In coll
// calls NewEnum). The IDE marks each with a line
// "Attribute <name>.VB_UserMemId = <id>" in its body. No text search can
// see their uses, so the analyses keep them whatever they count.
class UnnamedMembers {
 public:
  explicit UnnamedMembers(const RowTable& rows);
  // Whether the declared name is one of them, in any letter case.
  bool Holds(std::string_view name) const;

 private:
  std::vector<std::string> names_;  // folded, without brackets
};

}  // namespace tallowmere
