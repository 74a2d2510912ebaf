#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/declared_names.h"

namespace tallowmere {

class RowTable;

// An Enum heading the Public analysis judges: "Enum Name", which VB makes
// public, or "Public Enum Name", after the row's indentation.
struct EnumHeading {
  Declaration declaration;  // keywordAt: where the row's first word stands
  bool bare = false;        // no scope word before "Enum"
};

// The Enum the row opens, or an empty name. A name holding one of the
// module's objects gives nothing, as every declaration's does.
EnumHeading FindPublicEnum(std::span<const std::string> objects, std::string_view row);

// The names of the members of the Enum whose heading is at row heading, in
// their order, through its "End Enum". Code names an Enum's members (Red,
// ctlAlignLeft) far more often than the Enum itself, so a line that uses a
// member uses the Enum.
std::vector<std::string> EnumMembers(const RowTable& rows, int heading);

// What ends an Enum block; no other closer does.
inline constexpr std::string_view kEndEnum = "End Enum";

// The names whose uses the Public analysis counts: the declared names, then
// the members of each declared Enum.
struct CountedNames {
  std::vector<std::string> names;
  std::size_t declared = 0;          // how many of names are declared ones
  std::vector<std::size_t> owners;   // each member's declaration
};

// The declared names with the members of those isEnum says open an Enum.
CountedNames WithEnumMembers(const RowTable& rows, std::span<const std::string> names,
                             std::span<const int> headings, const std::vector<bool>& isEnum);

// The declarations' counts out of counts over every counted name: each
// member's uses join its Enum's. In the Enum's own module (ownRows) the row
// that declares a member is no use of it. A sum past 32767 stays at 32767:
// the verdicts ask only whether there are uses.
std::vector<int> DeclaredUses(const CountedNames& counted, std::vector<int> counts, bool ownRows);

}  // namespace tallowmere
