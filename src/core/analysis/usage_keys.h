#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/base/case_fold.h"
#include "core/base/code_page.h"

namespace tallowmere {

// The keys by which the word indexes find the lines that may use a name.
//
// A word is a maximal run of word characters (letters of Windows-1252,
// digits, underscores). The keys of a line are its words and, for each
// underscore inside a word, the part of the word after it ("Form_Load" gives
// "Form_Load" and "Load"). A name is looked up by its leading word: the run
// of word characters it begins with.
//
// Why no line that uses a name is missed. The usage test holds for a line
// only if some occurrence of the name in it, at position p, has no word
// character right before and right after it (a line's start or end counts
// as a blank), or has "_" right before it and "(" right after, or comes
// right after "ReDim "; its other conditions (the comment before the first
// occurrence, an error handler's line) only ever reject. Let the name begin
// with a word character and F be its leading word. What follows F in the
// line is either the name's next character, which is no word character
// since F is the whole leading run, or, when the name is F, the character
// after the occurrence: no word character, or "(". So F ends a word of the
// line. Its start:
// - before p stands no word character (the line's start, any other
//   character, or the blank that ends "ReDim "): F starts the word and the
//   word is F, a key of the line. After "ReDim " the name may be followed by
//   anything ("ReDim xs(5)" uses x): there the word right after "ReDim "
//   merely begins with F (it is F when the name goes on past F);
// - before p stands "_": the word holding F has an underscore right before
//   F and ends with F, so F is the part of that word after one of its
//   underscores, a key of the line.
// A line that uses the name therefore has F among its keys or a word right
// after "ReDim " that begins with F.
//
// A name that begins with another character, such as "[Select]", is looked
// up by its inner word: the first run of word characters in it that another
// character of the name both precedes and follows. Every line that holds the
// name at all holds that run with no word character on either side, so the
// run is a word of the line, a key; the "ReDim " rule adds no line, since a
// line where the name follows "ReDim " holds the name. Only a name with no
// such run (".x", "=") makes the indexes look at every line.
// The counts stay those of the line-by-line loops because every line found
// this way is still judged by the usage test, once.
//
// Letter case: the usage test finds a name in any letter case, so the keys
// are kept folded (code_page.h) and a name is looked up by its folded word.
// Folding keeps every byte a word character or not, so the words of a
// folded line are the folded words of the line, and the argument above
// holds for the folded line and the folded name.

namespace usage_keys_detail {
inline std::array<bool, 256> WordTable() {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = IsWordChar(static_cast<unsigned char>(c));
  return table;
}
inline const std::array<bool, 256> kWordBytes = WordTable();
}  // namespace usage_keys_detail

inline bool IsWordByte(char c) {
  return usage_keys_detail::kWordBytes[static_cast<unsigned char>(c)];
}

// The run of word characters the name begins with; empty when it begins
// with another character.
inline std::string_view LeadingWord(std::string_view name) {
  std::size_t end = 0;
  while (end < name.size() && IsWordByte(name[end])) ++end;
  return name.substr(0, end);
}

// The word the indexes look the name up by: its leading word or, when it
// begins with another character, its inner word; empty when it has neither.
inline std::string_view LookupWord(std::string_view name) {
  const std::string_view lead = LeadingWord(name);
  if (!lead.empty()) return lead;
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && !IsWordByte(name[i])) ++i;
    const std::size_t start = i;
    while (i < name.size() && IsWordByte(name[i])) ++i;
    if (i > start && i < name.size()) return name.substr(start, i - start);
  }
  return {};
}

// Calls take(key) for each key of the line, in order; a key standing
// several times in the line is given each time.
template <class Take>
void ForEachUseKey(std::string_view line, Take&& take) {
  const std::size_t size = line.size();
  std::size_t i = 0;
  while (i < size) {
    while (i < size && !IsWordByte(line[i])) ++i;
    const std::size_t start = i;
    while (i < size && IsWordByte(line[i])) ++i;
    if (i == start) continue;
    take(line.substr(start, i - start));
    for (std::size_t at = start; at + 1 < i; ++at) {
      if (line[at] == '_') take(line.substr(at + 1, i - at - 1));
    }
  }
}

// The name's lookup word folded, in the caller's room.
inline std::string_view FoldedLookupWord(std::string_view name, std::string& room) {
  return FoldInto(LookupWord(name), room);
}

// Calls take(word) for each word that begins right after "ReDim ".
template <class Take>
void ForEachReDimWord(std::string_view line, Take&& take) {
  constexpr std::string_view kReDim = "ReDim ";
  for (auto at = line.find(kReDim); at != std::string_view::npos; at = line.find(kReDim, at + 1)) {
    std::size_t end = at + kReDim.size();
    while (end < line.size() && IsWordByte(line[end])) ++end;
    const std::size_t start = at + kReDim.size();
    if (end > start) take(line.substr(start, end - start));
  }
}

}  // namespace tallowmere

namespace tallowmere {

// The keys of the line folded, and its words after "ReDim " folded, through
// one fold of the line into the caller's room.
template <class TakeKey, class TakeReDim>
void ForEachFoldedKey(std::string_view line, std::string& room, TakeKey&& takeKey,
                      TakeReDim&& takeReDim) {
  const std::string_view folded = FoldInto(line, room);
  ForEachUseKey(folded, takeKey);
  ForEachReDimWord(line, [&](std::string_view word) {
    takeReDim(folded.substr(static_cast<std::size_t>(word.data() - line.data()), word.size()));
  });
}

}  // namespace tallowmere
