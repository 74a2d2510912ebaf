/*
 * Counts, for each name, the lines that use it in a run's module files, either by reading each
 * file line by line or through the project's shared usage index. The constructor picks the way:
 * with literal counting index_ stays null; otherwise it prunes and numbers the index for the
 * module list's current generation. Open, PassUnchanged and Read then walk the rows, and Counts
 * sums the uses at the end. Once the list's generation changes, opened files are gathered in
 * others_ and counted file by file.
 */
#include "core/steps/uses_in_files.h"

#include <algorithm>

#include "core/analysis/analysis_result.h"
#include "core/analysis/use_counts.h"
#include "core/project/line_source.h"
#include "core/project/module_list.h"

namespace tallowmere {
namespace {

// Adds each line's uses to counts; after every line the window handles its events and the bar
// moves to the part read so far out of total.
void LiteralFileUses(ProjectRun& run, const std::string& path, std::int64_t total,
                     std::span<const std::string> names, std::vector<int>& counts) {
  const auto text = run.project.files.Read(path);
  LineSource lines(*text);
  while (!lines.AtEnd()) {
    AddLineUses(lines.ReadLine(), names, counts);
    run.events.DoEvents();
    run.SetProgressBar(total, lines.Done());
  }
}

// Each count goes through CheckCount before it is narrowed to int, so the overflow is raised here.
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

// Created on first use, so later runs on the same Project share one cache.
UsageIndexCache& UsageIndexesOf(Project& project) {
  if (!project.usageIndexes) project.usageIndexes = std::make_shared<UsageIndexCache>();
  return *project.usageIndexes;
}

UsesInFiles::UsesInFiles(ProjectRun& run, std::span<const std::string> names,
                         const std::string& skipped)
    : run_(run),
      names_(names),
      skipped_(skipped),
      folder_(run.project.WorkingPath("")),
      counts_(names.size(), 0) {
  // index_ stays null, and every later method takes that as the literal path.
  if (run.options.literalCounting) return;
  index_ = &UsageIndexesOf(run.project);
  const ModuleList& modules = run.project.modules;
  // Files of a project opened before would stay in the index for good; the
  // context's stay for the next module.
  const std::vector<std::string>& context = run.context.modules;
  // Prunes only when the index holds more files than rows plus context modules: 5 rows, 2 context
  // modules and 9 files held keep only those paths.
  if (index_->FileCount() > modules.Rows().size() + context.size()) {
    std::vector<std::string> paths;
    for (const std::string& row : modules.Rows()) paths.push_back(folder_ + row);
    paths.insert(paths.end(), context.begin(), context.end());
    index_->KeepOnly(paths);
  }
  // The generation noted below is what ListAsNumbered compares to tell whether the list changed.
  index_->BeginPass(run.project.files, modules.Rows(), modules.Generation(), folder_);
  generation_ = modules.Generation();
  numbered_ = true;
  skippedFile_ = index_->FileNumber(folder_ + skipped);
  // Walks back past rows of the skipped file, so lastOther_ is -1 when every row is the skipped
  // module.
  lastOther_ = static_cast<int>(modules.Rows().size()) - 1;
  while (lastOther_ >= 0 && index_->RowFile(lastOther_) == skippedFile_) --lastOther_;
}

int UsesInFiles::PassUnchanged(int row) {
  // After a list change, or when the index's rows no longer match the files, nothing is passed and
  // the caller opens row.
  if (!ListAsNumbered() || !index_->RowsCurrent(run_.project.files)) return row;
  // Each file with a line would have called DoEvents once.
  int calls = run_.events.EventsBeforeClock();
  row = index_->RowsToPass(row, lastOther_, skippedFile_, calls);
  run_.events.SkipEvents(calls);
  // max keeps rowsOpened_ from moving back when the returned row lies before rows already opened.
  rowsOpened_ = std::max(rowsOpened_, row);
  return row;
}

// Moves the rows opened under the old numbering, skipped file excepted, into others_ ahead of
// files opened later; returns false for ListAsNumbered to pass on.
bool UsesInFiles::LeaveNumbering() {
  numbered_ = false;
  for (int row = 0; row < rowsOpened_; ++row) {
    if (index_->RowFile(row) != skippedFile_) others_.push_back(index_->RowFile(row));
  }
  return false;
}

std::optional<std::int64_t> UsesInFiles::OpenAfterChange(int row) {
  const std::string& module = run_.project.modules.Row(row);
  // Here the row is matched by name, as the numbering no longer holds.
  if (module == skipped_) return std::nullopt;
  if (index_ == nullptr) {
    // path_ is kept for ReadLiteral, which reads the file sized here.
    path_.assign(folder_).append(module);
    return run_.project.files.Size(path_);
  }
  // Refreshed by path; its number joins others_ for IndexedCounts.
  const UsageIndexCache::Indexed file = index_->Refresh(run_.project.files, folder_ + module);
  others_.push_back(file.file);
  Opened(file);
  return file.size;
}

// A file with a line is never of size 0 and its count of characters read
// never much above its size: the value raises nothing.
void UsesInFiles::NoteProgress(const UsageIndexCache::Indexed& file) {
  // Stored in the index, so opening the unchanged file later finds it without computing it again.
  progress_ = ProgressValueFor(file.size, file.done);
  index_->NoteProgress(file.file, progress_);
}

void UsesInFiles::ReadLiteral(std::int64_t total) {
  LiteralFileUses(run_, path_, total, names_, counts_);
}

void UsesInFiles::CheckSoFar() {
  // The counts are computed only so that CheckedCounts can raise.
  if (index_ != nullptr) Counts();
}

std::vector<int> UsesInFiles::Counts() {
  if (index_ == nullptr) return counts_;
  return CheckedCounts(IndexedCounts());
}

// A whole pass over the list as numbered is counted from the weights the
// index keeps for its rows; anything else file by file.
std::vector<long long> UsesInFiles::IndexedCounts() {
  // After a list change, the files gathered in others_ are counted.
  if (!ListAsNumbered()) return index_->CountUses(names_, others_);
  const int rows = run_.project.modules.Count();
  // Whole when every row not yet opened holds the skipped file: with rowsOpened_ 3 of 4 rows and
  // row 3 skipped, it is whole.
  bool whole = true;
  for (int row = rowsOpened_; whole && row < rows; ++row) {
    whole = index_->RowFile(row) == skippedFile_;
  }
  if (whole) return index_->CountUsesInPass(names_, skippedFile_);
  // Otherwise only the rows opened so far, skipped file excepted, are counted.
  std::vector<std::uint32_t> files;
  for (int row = 0; row < rowsOpened_; ++row) {
    if (index_->RowFile(row) != skippedFile_) files.push_back(index_->RowFile(row));
  }
  return index_->CountUses(names_, files);
}

}  // namespace tallowmere
