/*
 * Tells whether a code line heads a Sub, Function or Property by peeling off a leading scope word
 * and a Static, in that order, and then testing for the procedure keyword.
 */
#include "core/prepare/module_level.h"

#include <array>

namespace tallowmere {
namespace {

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

bool BeginsProcedure(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  std::string_view rest = line.substr(start);
  static constexpr std::array<std::string_view, 3> kScopes = {"Private ", "Public ", "Friend "};
  for (std::string_view scope : kScopes) {
    // At most one scope word is taken, so "Private Public Sub x" gives false.
    if (TakePrefix(rest, scope)) break;
  }
  // Static is looked for only after the scope, so "Static Private Sub x" gives false.
  TakePrefix(rest, "Static ");
  return rest.starts_with("Sub ") || rest.starts_with("Function ") || rest.starts_with("Property ");
}

}  // namespace tallowmere
