#include "core/analysis/usage_index.h"

#include <algorithm>
#include <unordered_map>

#include "core/analysis/usage_test.h"
#include "core/run/code_page.h"

namespace tallowmere {
namespace {

bool IsWordByte(char c) { return IsWordChar(static_cast<unsigned char>(c)); }

constexpr std::uint32_t kTrigramBits = 1u << 16;

std::uint32_t TrigramHash(std::string_view text, std::size_t at) {
  const std::uint32_t value = static_cast<unsigned char>(text[at]) |
                              static_cast<unsigned char>(text[at + 1]) << 8 |
                              static_cast<unsigned char>(text[at + 2]) << 16;
  return (value * 2654435761u) >> 16;
}

// Calls take(word) for each maximal run of word characters of the text.
template <class Take>
void ForEachWord(std::string_view text, Take&& take) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !IsWordByte(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsWordByte(text[i])) ++i;
    if (i > start) take(text.substr(start, i - start));
  }
}

}  // namespace

std::string_view LongestWord(std::string_view name) {
  std::string_view longest;
  ForEachWord(name, [&](std::string_view word) {
    if (word.size() > longest.size()) longest = word;
  });
  return longest;
}

UsageIndex::UsageIndex(std::vector<std::string_view> lines) : lines_(std::move(lines)) {
  std::unordered_map<std::string_view, std::uint32_t> ids;
  std::vector<std::vector<std::uint32_t>> lineLists;
  for (std::uint32_t line = 0; line < lines_.size(); ++line) {
    ForEachWord(lines_[line], [&](std::string_view word) {
      auto [it, added] = ids.try_emplace(word, static_cast<std::uint32_t>(words_.size()));
      if (added) {
        words_.push_back(word);
        lineLists.emplace_back();
      }
      auto& list = lineLists[it->second];
      if (list.empty() || list.back() != line) list.push_back(line);
    });
  }
  postingStart_.reserve(words_.size() + 1);
  for (const auto& list : lineLists) {
    postingStart_.push_back(static_cast<std::uint32_t>(postings_.size()));
    postings_.insert(postings_.end(), list.begin(), list.end());
  }
  postingStart_.push_back(static_cast<std::uint32_t>(postings_.size()));
  AddSuffixes();
  AddTrigrams();
}

void UsageIndex::AddTrigrams() {
  trigrams_.assign(kTrigramBits / 64, 0);
  for (auto word : words_) {
    for (std::size_t at = 0; at + 3 <= word.size(); ++at) {
      const std::uint32_t bit = TrigramHash(word, at);
      trigrams_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  }
}

bool UsageIndex::MayHold(std::string_view key) const {
  for (std::size_t at = 0; at + 3 <= key.size(); ++at) {
    const std::uint32_t bit = TrigramHash(key, at);
    if ((trigrams_[bit / 64] & (std::uint64_t{1} << (bit % 64))) == 0) return false;
  }
  return true;
}

std::string_view UsageIndex::SuffixText(const Suffix& suffix) const {
  return words_[suffix.word].substr(suffix.offset);
}

void UsageIndex::AddSuffixes() {
  std::size_t total = 0;
  for (auto word : words_) total += word.size();
  suffixes_.reserve(total);
  for (std::uint32_t word = 0; word < words_.size(); ++word) {
    for (std::uint32_t offset = 0; offset < words_[word].size(); ++offset) {
      suffixes_.push_back({word, offset});
    }
  }
  std::sort(suffixes_.begin(), suffixes_.end(),
            [this](const Suffix& a, const Suffix& b) { return SuffixText(a) < SuffixText(b); });
}

std::vector<int> UsageIndex::Candidates(std::string_view name) const {
  std::vector<int> lines;
  const std::string_view key = LongestWord(name);
  if (key.empty()) {
    // A name without any word character: no word to look up, so look at
    // every line.
    for (int i = 0; i < LineCount(); ++i) {
      if (Line(i).find(name) != std::string_view::npos) lines.push_back(i);
    }
    return lines;
  }
  if (!MayHold(key)) return lines;
  // The suffixes that begin with the key form one run of the sorted list;
  // their words are those that contain the key.
  auto first = std::lower_bound(
      suffixes_.begin(), suffixes_.end(), key,
      [this](const Suffix& suffix, std::string_view k) { return SuffixText(suffix) < k; });
  std::vector<std::uint32_t> words;
  for (auto it = first; it != suffixes_.end() && SuffixText(*it).starts_with(key); ++it) {
    words.push_back(it->word);
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  for (std::uint32_t word : words) {
    lines.insert(lines.end(), postings_.begin() + postingStart_[word],
                 postings_.begin() + postingStart_[word + 1]);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

long long UsageIndex::CountUses(std::string_view name) const {
  long long uses = 0;
  for (int line : Candidates(name)) {
    if (IsVarTrue(Line(line), name)) ++uses;
  }
  return uses;
}

}  // namespace tallowmere
