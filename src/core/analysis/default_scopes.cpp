/*
 * Finds the name a module-level row declares with a scope it gets by default, either with no scope
 * word or with Global, Friend or Const. Indentation is set aside first. A Global or Friend row
 * goes to FindDeclaration with that word as the keyword. A bare heading gets "Public " put in
 * front, so it is judged the way a Public row is. The keyword position is then moved back to where
 * the row's first word stands.
 */
#include "core/analysis/default_scopes.h"

#include <array>

namespace tallowmere {
namespace {

// A heading without a scope word reads as if Public stood before it.
constexpr std::array<std::string_view, 5> kBareStarts = {"Sub ", "Function ", "Property ",
                                                         "Declare ", "Type "};
constexpr std::string_view kGlobal = "Global";
constexpr std::string_view kFriend = "Friend";
constexpr std::string_view kPublicWord = "Public ";

std::size_t Indentation(std::string_view row) {
  const auto first = row.find_first_not_of(" \t");
  return first == std::string_view::npos ? row.size() : first;
}

bool BeginsWithWord(std::string_view rest, std::string_view word) {
  // A blank must follow the word, so "Globals" or a row that is only "Friend" does not count.
  return rest.starts_with(word) && rest.size() > word.size() && rest[word.size()] == ' ';
}

// The name as the word the row begins with declares it; keywordAt is the
// word's position in the row.
Declaration AfterFirstWord(std::span<const std::string> objects, std::string_view row,
                           std::size_t at, std::string_view word,
                           SubMain subMain = SubMain::kStarts) {
  Declaration found = FindDeclaration(objects, row.substr(at), word, subMain);
  // The word must be found at the very start of the cut row; a match found further along belongs
  // to something other than this row's first word.
  if (found.name.empty() || found.keywordAt != 0) return {};
  found.keywordAt = at;
  return found;
}

}  // namespace

DefaultDeclaration FindDefaultPublic(std::span<const std::string> objects, std::string_view row,
                                     SubMain subMain) {
  const std::size_t at = Indentation(row);
  const std::string_view rest = row.substr(at);
  if (BeginsWithWord(rest, kGlobal)) {
    return {AfterFirstWord(objects, row, at, kGlobal), DefaultScope::kGlobal};
  }
  if (BeginsWithWord(rest, kFriend)) {
    return {AfterFirstWord(objects, row, at, kFriend, subMain), DefaultScope::kFriend};
  }
  for (std::string_view start : kBareStarts) {
    if (!rest.starts_with(start)) continue;
    // For example, "  Function Foo()" has at = 2, is judged as "Public Function Foo()", and its
    // keywordAt of 0 becomes 2.
    std::string scoped(kPublicWord);
    scoped.append(rest);
    Declaration found = FindDeclaration(objects, scoped, "Public", subMain);
    // The first start that matches decides the row; no later start is tried.
    if (found.name.empty() || found.keywordAt != 0) return {};
    found.keywordAt = at;
    return {std::move(found), DefaultScope::kBare};
  }
  return {};
}

// Only a row whose first word is "Const" followed by a blank is read.
Declaration FindBareConst(std::span<const std::string> objects, std::string_view row) {
  const std::size_t at = Indentation(row);
  if (!BeginsWithWord(row.substr(at), "Const")) return {};
  return AfterFirstWord(objects, row, at, "Const");
}

}  // namespace tallowmere
