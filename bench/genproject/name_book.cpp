/*
 * Implements NameBook's case-insensitive lookups and the name makers that build candidate
 * identifiers from vocabulary words. Names are stored uppercased. Has checks this book and then
 * each outer book in turn.
 */
#include "name_book.h"

#include <cctype>

#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Word(Rng& rng, Words words) { return std::string(rng.Pick(words)); }

}  // namespace

bool NameBook::Has(const std::string& name) const {
  const std::string key = Upper(name);
  for (const NameBook* book = this; book != nullptr; book = book->outer_) {
    if (book->taken_.count(key) != 0) return true;
  }
  return false;
}

bool NameBook::Take(const std::string& name) {
  // The name is checked against the outer books but recorded only in this one, so the outer books
  // never change. A duplicate in this book makes the insert return false.
  if (outer_ != nullptr && outer_->Has(name)) return false;
  return taken_.insert(Upper(name)).second;
}

std::string ProcedureName(Rng& rng) {
  std::string name = Word(rng, Verbs()) + Word(rng, Nouns());
  if (rng.Chance(55)) name += Word(rng, Qualifiers());
  return name;
}

std::string GlobalVariableName(Rng& rng) {
  return "g" + Word(rng, Nouns()) + Word(rng, MemberAttrs());
}

std::string PrivateVariableName(Rng& rng) {
  // "m" is listed twice, so it comes up twice as often as each other prefix.
  static constexpr std::string_view kPrefixes[] = {"m", "m", "m_", "ml", "ms"};
  return std::string(rng.Pick(std::span<const std::string_view>(kPrefixes))) + Word(rng, Nouns()) +
         Word(rng, MemberAttrs());
}

std::string ConstantName(Rng& rng) {
  // Two empty entries mean that one constant in three has no prefix.
  static constexpr std::string_view kPrefixes[] = {"MAX_", "DEFAULT_", "MIN_", "ERR_", "", ""};
  return std::string(rng.Pick(std::span<const std::string_view>(kPrefixes))) +
         Upper(Word(rng, Nouns())) + "_" + Upper(Word(rng, MemberAttrs()));
}

std::string UserTypeName(Rng& rng) { return "t" + Word(rng, Nouns()) + Word(rng, Qualifiers()); }

std::string PropertyName(Rng& rng) { return Word(rng, Nouns()) + Word(rng, MemberAttrs()); }

std::string ColumnName(Rng& rng, std::string_view noun) {
  return std::string(noun) + Word(rng, ColumnAttrs());
}

}  // namespace tallowmere::gen
