#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallowmere {

// The words of a module's lines, for finding quickly which lines may use a
// name. A word is a run of letters, digits and underscores. It only narrows
// the search: every line it gives is still judged by the usage test, so a
// count through the index equals the count over every line.
//
// Why no line that uses a name is missed: a line uses a name only if it
// contains the name as a substring. Take K, the longest run of word
// characters in the name. Wherever the name occurs in a line, K occurs there
// too, and since K is made of word characters only, that occurrence lies
// inside one word of the line. So every line that contains the name has a
// word containing K, and the index lists exactly the lines having such a
// word. This holds whatever stands around the name (an underscore before it,
// the rest of a longer word after it as in "ReDim xs(5)", or an earlier
// occurrence inside a longer word).
class UsageIndex {
 public:
  UsageIndex() = default;
  // The views must stay valid, and unchanged, while the index is used.
  explicit UsageIndex(std::vector<std::string_view> lines);

  int LineCount() const { return static_cast<int>(lines_.size()); }
  std::string_view Line(int index) const { return lines_[static_cast<std::size_t>(index)]; }

  // The lines, in ascending order, among which are all that contain the name.
  std::vector<int> Candidates(std::string_view name) const;
  // The number of lines for which the usage test holds.
  long long CountUses(std::string_view name) const;

 private:
  struct Suffix {
    std::uint32_t word;
    std::uint32_t offset;
  };
  std::string_view SuffixText(const Suffix& suffix) const;
  void AddSuffixes();
  void AddTrigrams();
  // False when some three characters of the key stand in no word.
  bool MayHold(std::string_view key) const;

  std::vector<std::string_view> lines_;
  std::vector<std::string_view> words_;  // each distinct word once
  std::vector<std::uint32_t> postingStart_;
  std::vector<std::uint32_t> postings_;  // per word, the lines holding it, ascending
  std::vector<Suffix> suffixes_;         // every suffix of every word, sorted
  // The three-character runs of the words, hashed into a bit set: most
  // names are absent from most modules, and this says so without a search.
  std::vector<std::uint64_t> trigrams_;
};

// The longest run of word characters in the name; empty when it has none.
std::string_view LongestWord(std::string_view name);

}  // namespace tallowmere
