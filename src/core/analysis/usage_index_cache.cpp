/*
 * Keeps one word index over many working files. Each path gets a number; its file is read, split
 * into lines and keyed, and each key's holders_ list and reDims_ record which files hold it.
 * Refresh and the row functions index a file again only when its version differs, after
 * ForgetWritten has unconfirmed the summaries of written files, or of all files on a new epoch or
 * source. BeginPass numbers a module list's rows once per generation and folder, with a weight per
 * file. Counting walks only the holders of a name's folded lookup word, multiplies each file's
 * count by its weight, and caches counts per name and file version in counted_.
 */
#include "core/analysis/usage_index_cache.h"

#include <algorithm>
#include <utility>

#include "core/analysis/usage_keys.h"
#include "core/analysis/usage_test.h"
#include "core/project/line_source.h"

namespace tallowmere {

// Interning a new path gives the next number, equal to files_.size(), so files_, summaries_ and
// passing_ grow together and stay indexed by the same number; a dropped path that comes back
// reuses its empty entry and is counted as present again.
std::uint32_t UsageIndexCache::NumberOf(const std::string& path) {
  const std::uint32_t number = paths_.Intern(path);
  if (number == files_.size()) {
    files_.emplace_back();
    summaries_.emplace_back();
    passing_.push_back(kOpen);
  }
  if (files_[number].dropped) {
    files_[number].dropped = false;
    --dropped_;
  }
  return number;
}

// ForgetWritten runs even when the rows are reused, so files written since the last pass are
// unconfirmed before any row is passed.
void UsageIndexCache::BeginPass(WorkingFiles& files, std::span<const std::string> rows,
                                std::uint64_t generation, std::string_view folder) {
  ForgetWritten(files);
  if (generation == passGeneration_ && &files == passSource_ && folder == passFolder_) return;
  passGeneration_ = 0;
  rowFiles_.clear();
  std::string path(folder);
  for (const std::string& row : rows) {
    // One buffer serves every row: cut back to the folder, then the row appended, so folder "src/"
    // and row "A.bas" give "src/A.bas".
    path.resize(folder.size());
    path.append(row);
    rowFiles_.push_back(NumberOf(path));
  }
  // Weights are counted after numbering, since NumberOf may have grown files_; a file at two rows
  // gets weight 2.
  rowWeights_.assign(files_.size(), 0);
  for (std::uint32_t number : rowFiles_) ++rowWeights_[number];
  passFolder_.assign(folder);
  passSource_ = &files;
  passGeneration_ = generation;
}

// A row of the skipped file always passes, kOpen stops the walk, kNoLine passes uncounted, and
// kOneRead passes while fewer than the limit were counted. With withLines 1 and rows kOneRead,
// kNoLine, kOneRead, the walk stops at the third row, returns row + 2 and sets withLines to 1.
int UsageIndexCache::RowsToPass(int row, int end, std::uint32_t skipped, int& withLines) const {
  const std::uint32_t* files = rowFiles_.data();
  const Passing* passing = passing_.data();
  const int most = withLines;
  int lines = 0;
  for (; row < end; ++row) {
    const std::uint32_t file = files[row];
    if (file == skipped) continue;
    const Passing kind = passing[file];
    if (kind == kOpen) break;
    if (kind == kOneRead) {
      if (lines == most) break;
      ++lines;
    }
  }
  withLines = lines;
  return row;
}

// A file's version is asked for once per epoch of the working files and again
// after each write to it, not for every other module of every module analysed.
void UsageIndexCache::ForgetWritten(const WorkingFiles& files) {
  const auto& written = files.Written();
  // Same epoch, same source and no new written paths: every confirmed summary still holds.
  if (files.Epoch() == epoch_ && &files == source_ && written_ == written.size()) return;
  // A new epoch or another set of working files unconfirms every summary, and the written list is
  // taken from its start.
  if (files.Epoch() != epoch_ || &files != source_) {
    epoch_ = files.Epoch();
    source_ = &files;
    written_ = 0;
    for (std::uint32_t number = 0; number < summaries_.size(); ++number) Unconfirm(number);
  }
  // Only paths written since the last call are looked at; a path never numbered holds nothing
  // cached and is skipped.
  for (; written_ < written.size(); ++written_) {
    const std::uint32_t number = paths_.Find(written[written_]);
    if (number == KeyTable::kNone) continue;
    Unconfirm(number);
  }
}

UsageIndexCache::Indexed UsageIndexCache::Refresh(WorkingFiles& files, const std::string& path) {
  ForgetWritten(files);
  const std::uint32_t number = NumberOf(path);
  // A confirmed summary is given without asking the working files for a version.
  if (summaries_[number].confirmed) return summaries_[number];
  return Index(files, number, path);
}

// Also when the front end, while the pass lets it handle events, wrote.
const UsageIndexCache::Indexed& UsageIndexCache::RefreshRowAgain(WorkingFiles& files, int row) {
  ForgetWritten(files);
  const std::uint32_t number = RowFile(row);
  if (!summaries_[number].confirmed) Index(files, number, std::string(paths_.Key(number)));
  return summaries_[number];
}

UsageIndexCache::Indexed UsageIndexCache::Index(WorkingFiles& files, std::uint32_t number,
                                                const std::string& path) {
  const std::uint64_t version = files.Version(path);
  File& file = files_[number];
  // The noted progress belongs to one version; a changed file starts again at -1.
  const int progress = file.version == version ? summaries_[number].progress : -1;
  if (file.version != version) {
    // The text is read before Unlink, so if reading raises, the file keeps its old index and
    // version.
    WorkingFiles::Text text = files.Read(path);
    Unlink(number);
    file.version = 0;
    file.text = std::move(text);
    // The lines exactly as the module read loop hands them out.
    LineSource source(*file.text);
    std::vector<std::string_view> lines;
    std::vector<std::uint32_t> starts;
    while (!source.AtEnd()) {
      lines.push_back(source.ReadLine());
      // Each line's offset into the text lets LineOf rebuild the line from the kept text alone.
      starts.push_back(static_cast<std::uint32_t>(lines.back().data() - file.text->data()));
    }
    // The text's size closes the last line; starts holding only this entry means the file has no
    // line.
    starts.push_back(static_cast<std::uint32_t>(file.text->size()));
    file.starts = std::move(starts);
    file.done = source.Done();
    file.keyed = KeyedLines(keys_, lines, positions_);
    file.version = version;
    Link(number);
  }
  // Confirmed is true because the version was just checked; Summarised then sets passing_ from
  // this summary.
  summaries_[number] = {
      number, file.done, file.starts.size() == 1, static_cast<std::int64_t>(file.text->size()),
      true,   progress};
  Summarised(number);
  return summaries_[number];
}

// The line as LineSource gave it: up to the next line's start, without the
// CR LF, LF or CR that ended it (a line holds no CR of its own).
std::string_view UsageIndexCache::LineOf(const File& file, std::uint32_t line) const {
  const std::uint32_t begin = file.starts[line];
  std::uint32_t end = file.starts[line + 1];
  const char* text = file.text->data();
  if (end > begin && text[end - 1] == '\n') --end;
  if (end > begin && text[end - 1] == '\r') --end;
  return {text + begin, end - begin};
}

void UsageIndexCache::Link(std::uint32_t number) {
  File& file = files_[number];
  // Keying this file may have added keys to keys_, so holders_ grows to one list per key.
  if (holders_.size() < keys_.Size()) holders_.resize(keys_.Size());
  file.places.clear();
  file.places.reserve(file.keyed.Keys().size());
  const auto keys = file.keyed.Keys();
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    auto& holders = holders_[keys[k]];
    // The slot the file takes in this key's list, so Unlink finds it without a search.
    file.places.push_back(static_cast<std::uint32_t>(holders.size()));
    holders.push_back({number, k});
  }
  for (const auto& word : file.keyed.ReDimWords()) reDims_.emplace(keys_.Key(word.key), number);
}

// The last holder of each key moves into the file's place.
void UsageIndexCache::Unlink(std::uint32_t number) {
  // For holders [A, B, C], unlinking A at place 0 moves C there and sets C's place to 0, leaving
  // [C, B]; when the file is itself last, pop_back only removes it.
  File& file = files_[number];
  const auto keys = file.keyed.Keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    auto& holders = holders_[keys[k]];
    const std::uint32_t place = file.places[k];
    const Holder moved = holders.back();
    holders[place] = moved;
    holders.pop_back();
    if (moved.file != number) files_[moved.file].places[moved.k] = place;
  }
  for (const auto& word : file.keyed.ReDimWords()) reDims_.erase({keys_.Key(word.key), number});
  file.keyed = KeyedLines();
  file.places.clear();
  file.starts.clear();
  file.text.reset();
  file.version = 0;
  // Unconfirmed so the next Refresh or row refresh indexes the file again.
  Unconfirm(number);
}

void UsageIndexCache::KeepOnly(std::span<const std::string> paths) {
  if (FileCount() <= paths.size()) return;
  std::vector<bool> kept(files_.size(), false);
  for (const std::string& path : paths) {
    const std::uint32_t number = paths_.Find(path);
    if (number != KeyTable::kNone) kept[number] = true;
  }
  for (std::uint32_t number = 0; number < files_.size(); ++number) {
    if (kept[number] || files_[number].dropped) continue;
    Unlink(number);
    // Counts are keyed by name and file together, so those of one file cannot be picked out; all
    // are cleared.
    counted_.clear();
    files_[number] = File();
    files_[number].dropped = true;
    ++dropped_;
    // Generation 0 makes the next BeginPass number its rows again, since a dropped file's number
    // no longer holds an index.
    passGeneration_ = 0;
  }
}

std::vector<long long> UsageIndexCache::CountUses(std::span<const std::string> names,
                                                  std::span<const std::uint32_t> files) {
  // Every number in files must be below files_.size(); a file given twice gets weight 2.
  std::vector<std::uint32_t> weights(files_.size(), 0);
  for (std::uint32_t file : files) ++weights[file];
  return CountWeighted(names, weights);
}

// The weights of the pass's rows are kept from one pass to the next; only
// the skipped file's is taken out for the count.
std::vector<long long> UsageIndexCache::CountUsesInPass(std::span<const std::string> names,
                                                        std::uint32_t skipped) {
  // Refresh may have numbered new files since BeginPass, so the weights grow to cover them at
  // weight 0.
  rowWeights_.resize(files_.size(), 0);
  if (skipped >= rowWeights_.size()) return CountWeighted(names, rowWeights_);
  // The skipped file's weight is set to 0 for this count; Restore's destructor puts it back even
  // when counting raises.
  const std::uint32_t weight = std::exchange(rowWeights_[skipped], 0);
  struct Restore {
    std::uint32_t& slot;
    std::uint32_t weight;
    ~Restore() { slot = weight; }
  } restore{rowWeights_[skipped], weight};
  return CountWeighted(names, rowWeights_);
}

std::vector<long long> UsageIndexCache::CountWeighted(std::span<const std::string> names,
                                                      const std::vector<std::uint32_t>& weights) {
  std::vector<long long> counts;
  counts.reserve(names.size());
  for (const std::string& name : names) counts.push_back(CountName(name, weights));
  return counts;
}

long long UsageIndexCache::CountName(std::string_view name,
                                     const std::vector<std::uint32_t>& weights) {
  if (name.empty()) return 0;
  std::string room;
  const std::string_view word = FoldedLookupWord(name, room);
  // A name with no lookup word cannot be found through a key, so every line is tested.
  if (word.empty()) return CountEverywhere(name, weights);
  long long uses = 0;
  const std::uint32_t key = keys_.Find(word);
  // A key known to keys_ but beyond holders_ has no file linked yet, and so no uses.
  if (key != KeyTable::kNone && key < holders_.size()) {
    // The name's number, with the file's, keys the cached counts in counted_.
    const std::uint32_t number = names_.Intern(name);
    for (const Holder& holder : holders_[key]) {
      const std::uint32_t weight = weights[holder.file];
      if (weight != 0) uses += static_cast<long long>(weight) * CountInFile(number, name, holder);
    }
  }
  // A name looked up by its inner word needs no "ReDim " lines (usage_keys.h).
  return IsWordByte(name.front()) ? uses + CountReDims(name, word, key, weights) : uses;
}

// The lines of the file that hold the name's lookup word and use the name.
std::uint32_t UsageIndexCache::CountInFile(std::uint32_t name, std::string_view text,
                                           const Holder& holder) {
  const File& file = files_[holder.file];
  // The key puts the name's number in the high 32 bits and the file's in the low.
  Counted& counted = counted_[static_cast<std::uint64_t>(name) << 32 | holder.file];
  // A cached count holds only for the file version it was counted at.
  if (counted.version == file.version) return counted.count;
  counted.count = 0;
  for (std::uint32_t line : file.keyed.LinesAt(holder.k)) {
    if (IsVarTrue(LineOf(file, line), text)) ++counted.count;
  }
  counted.version = file.version;
  return counted.count;
}

// The lines where a word right after "ReDim " begins with the leading word
// (both folded) and that the key itself did not give already.
long long UsageIndexCache::CountReDims(std::string_view name, std::string_view lead,
                                       std::uint32_t key,
                                       const std::vector<std::uint32_t>& weights) const {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> found;  // (file, line)
  // reDims_ is ordered, so every word beginning with lead follows lower_bound({lead, 0}) in a row.
  for (auto it = reDims_.lower_bound({lead, 0}); it != reDims_.end() && it->first.starts_with(lead);
       ++it) {
    const std::uint32_t number = it->second;
    if (weights[number] == 0) continue;
    const std::uint32_t word = keys_.Find(it->first);
    for (const auto& reDim : files_[number].keyed.ReDimWords()) {
      if (reDim.key == word) found.emplace_back(number, reDim.line);
    }
  }
  std::sort(found.begin(), found.end());
  // A line may be found through several entries; sorted and made unique, each line is judged once.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  long long uses = 0;
  for (const auto& [number, line] : found) {
    const File& file = files_[number];
    // Lines the key gave were already counted in CountName, so they are skipped here.
    if (key != KeyTable::kNone) {
      const auto lines = file.keyed.LinesOf(key);
      if (std::binary_search(lines.begin(), lines.end(), line)) continue;
    }
    if (IsVarTrue(LineOf(file, line), name)) uses += weights[number];
  }
  return uses;
}

// A name with no word to look it up by: every line of every file.
long long UsageIndexCache::CountEverywhere(std::string_view name,
                                           const std::vector<std::uint32_t>& weights) const {
  long long uses = 0;
  for (std::uint32_t number = 0; number < files_.size(); ++number) {
    if (weights[number] == 0) continue;
    const File& file = files_[number];
    // A file holds starts.size() - 1 lines; a dropped or unindexed file has no starts, and its
    // loop does not run.
    for (std::uint32_t line = 0; line + 1 < file.starts.size(); ++line) {
      if (IsVarTrue(LineOf(file, line), name)) uses += weights[number];
    }
  }
  return uses;
}

}  // namespace tallowmere
