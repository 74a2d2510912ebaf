#include "core/analysis/use_counts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/analysis/analysis_events.h"
#include "core/analysis/analysis_result.h"
#include "core/analysis/key_table.h"
#include "core/analysis/usage_index_cache.h"
#include "core/analysis/usage_keys.h"
#include "core/analysis/usage_test.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"
#include "core/project/module_list.h"

namespace tallowmere {
namespace {

// Tests every line against every name, one line after the other.
void AddLineUses(std::string_view line, std::span<const std::string> names,
                 std::vector<int>& counts) {
  for (std::size_t d = 0; d < names.size(); ++d) {
    if (IsVarTrue(line, names[d])) CheckCount(++counts[d]);
  }
}

std::vector<int> LiteralRowUses(const RowTable& rows, std::span<const std::string> names,
                                AnalysisEvents& events) {
  std::vector<int> counts(names.size(), 0);
  for (const auto& row : rows.Rows()) {
    AddLineUses(row, names, counts);
    events.DoEvents();
  }
  return counts;
}

// The names by their lookup words (usage_keys.h): each key of a row is
// looked up among the names, so a row is judged only against the names it
// may use, and no index of the rows is built. A name looked up by its inner
// word may also be offered for a prefix of a word after "ReDim ", which
// only judges a row once more.
class NamesByWord {
 public:
  explicit NamesByWord(std::span<const std::string> names) {
    for (int d = 0; d < static_cast<int>(names.size()); ++d) {
      const std::string& name = names[static_cast<std::size_t>(d)];
      if (name.empty()) continue;  // the usage test never holds for it
      const std::string_view word = FoldedLookupWord(name, room_);
      if (word.empty()) {
        unkeyed_.push_back(d);
        continue;
      }
      const std::uint32_t key = words_.Intern(word);
      if (key == named_.size()) named_.emplace_back();
      named_[key].push_back(d);
      sketch_[SketchRow(word)] |= SketchBit(word);
    }
  }

  // Calls take(d) for the names the row may use; a name may come twice.
  template <class Take>
  void ForEachCandidate(std::string_view row, Take&& take) const {
    const auto named = [&](std::string_view key) {
      if ((sketch_[SketchRow(key)] & SketchBit(key)) == 0) return;
      const std::uint32_t found = words_.Find(key);
      if (found == KeyTable::kNone) return;
      for (int d : named_[found]) take(d);
    };
    ForEachFoldedKey(row, room_, named, [&](std::string_view word) {
      for (std::size_t length = 1; length <= word.size(); ++length) named(word.substr(0, length));
    });
    for (int d : unkeyed_) take(d);
  }

 private:
  // Length and first character of the lookup words, as bits: most words of
  // a row match no name's and leave here without being hashed.
  static std::size_t SketchRow(std::string_view key) { return key.size() % 16; }
  static std::uint64_t SketchBit(std::string_view key) {
    return std::uint64_t{1} << (static_cast<unsigned char>(key[0]) % 64);
  }

  std::array<std::uint64_t, 16> sketch_{};
  KeyTable words_;
  std::vector<std::vector<int>> named_;  // per lookup word, the names
  std::vector<int> unkeyed_;             // names without a lookup word
  mutable std::string room_;             // a row or word folded
};

std::vector<int> KeyedRowUses(const RowTable& rows, std::span<const std::string> names,
                              AnalysisEvents& events) {
  std::vector<int> counts(names.size(), 0);
  if (counts.empty()) return counts;
  const NamesByWord byWord(names);
  std::vector<int> judged(counts.size(), -1);  // the last row each name was judged on
  for (int r = 0; r < rows.Count(); ++r) {
    const std::string& row = rows.Row(r);
    byWord.ForEachCandidate(row, [&](int d) {
      const auto at = static_cast<std::size_t>(d);
      if (judged[at] == r) return;
      judged[at] = r;
      if (IsVarTrue(row, names[at])) CheckCount(++counts[at]);
    });
    events.DoEvents();
  }
  return counts;
}

void LiteralFileUses(FrmTallowmere& w, const std::string& path, std::int64_t total,
                     std::span<const std::string> names, std::vector<int>& counts) {
  const auto text = w.files.Read(path);
  LineSource lines(*text);
  while (!lines.AtEnd()) {
    AddLineUses(lines.ReadLine(), names, counts);
    w.DoEvents();
    w.SetProgressBar(total, lines.Done());
  }
}

std::vector<int> CheckedCounts(const std::vector<long long>& uses) {
  std::vector<int> counts;
  counts.reserve(uses.size());
  for (long long count : uses) {
    CheckCount(count);
    counts.push_back(static_cast<int>(count));
  }
  return counts;
}

}  // namespace

std::vector<int> CountUsesInRows(const RowTable& rows, std::span<const std::string> names,
                                 bool literal, AnalysisEvents& events) {
  return literal ? LiteralRowUses(rows, names, events) : KeyedRowUses(rows, names, events);
}

UsesInFiles::UsesInFiles(FrmTallowmere& w, std::span<const std::string> names,
                         const std::string& skipped)
    : w_(w),
      names_(names),
      skipped_(skipped),
      folder_(w.WorkingPath("")),
      counts_(names.size(), 0) {
  if (w.literalCounting) return;
  index_ = &UsageIndexesOf(w);
  const ModuleList& modules = w.ListModules();
  // Files of a project opened before would stay in the index for good.
  if (index_->FileCount() > modules.Rows().size()) {
    std::vector<std::string> paths;
    for (const std::string& row : modules.Rows()) paths.push_back(folder_ + row);
    index_->KeepOnly(paths);
  }
  index_->BeginPass(w.files, modules.Rows(), modules.Generation(), folder_);
  generation_ = modules.Generation();
  numbered_ = true;
  skippedFile_ = index_->FileNumber(folder_ + skipped);
  lastOther_ = static_cast<int>(modules.Rows().size()) - 1;
  while (lastOther_ >= 0 && index_->RowFile(lastOther_) == skippedFile_) --lastOther_;
}

int UsesInFiles::PassUnchanged(int row) {
  if (!ListAsNumbered() || !index_->RowsCurrent(w_.files)) return row;
  // Each file with a line would have called DoEvents once.
  int calls = w_.EventsBeforeClock();
  row = index_->RowsToPass(row, lastOther_, skippedFile_, calls);
  w_.SkipEvents(calls);
  rowsOpened_ = std::max(rowsOpened_, row);
  return row;
}

bool UsesInFiles::LeaveNumbering() {
  numbered_ = false;
  for (int row = 0; row < rowsOpened_; ++row) {
    if (index_->RowFile(row) != skippedFile_) others_.push_back(index_->RowFile(row));
  }
  return false;
}

std::optional<std::int64_t> UsesInFiles::OpenAfterChange(int row) {
  const std::string& module = w_.ListModules().Row(row);
  if (module == skipped_) return std::nullopt;
  if (index_ == nullptr) {
    path_.assign(folder_).append(module);
    return w_.files.Size(path_);
  }
  const UsageIndexCache::Indexed file = index_->Refresh(w_.files, folder_ + module);
  others_.push_back(file.file);
  Opened(file);
  return file.size;
}

// A file with a line is never of size 0 and its count of characters read
// never much above its size: the value raises nothing.
void UsesInFiles::NoteProgress(const UsageIndexCache::Indexed& file) {
  progress_ = w_.ProgressValueFor(file.size, file.done);
  index_->NoteProgress(file.file, progress_);
}

void UsesInFiles::ReadLiteral(std::int64_t total) {
  LiteralFileUses(w_, path_, total, names_, counts_);
}

void UsesInFiles::CheckSoFar() {
  if (index_ != nullptr) Counts();
}

std::vector<int> UsesInFiles::Counts() {
  if (index_ == nullptr) return counts_;
  return CheckedCounts(IndexedCounts());
}

// A whole pass over the list as numbered is counted from the weights the
// index keeps for its rows; anything else file by file.
std::vector<long long> UsesInFiles::IndexedCounts() {
  if (!ListAsNumbered()) return index_->CountUses(names_, others_);
  const int rows = w_.ListModules().Count();
  bool whole = true;
  for (int row = rowsOpened_; whole && row < rows; ++row) {
    whole = index_->RowFile(row) == skippedFile_;
  }
  if (whole) return index_->CountUsesInPass(names_, skippedFile_);
  std::vector<std::uint32_t> files;
  for (int row = 0; row < rowsOpened_; ++row) {
    if (index_->RowFile(row) != skippedFile_) files.push_back(index_->RowFile(row));
  }
  return index_->CountUses(names_, files);
}

}  // namespace tallowmere
