#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/usage_index_cache.h"
#include "core/project_run/project_run.h"

namespace tallowmere {

// The project's word indexes, kept from one run to the next.
UsageIndexCache& UsageIndexesOf(Project& project);

// For each name, the number of lines that use it in the working files of the
// module list's rows but the skipped module's, taken one row after the
// other; the progress display moves over each file as it is read. The
// literal loops count a file's lines as they read it; the project's word
// index notes the file and counts once, at the end.
class UsesInFiles {
 public:
  UsesInFiles(ProjectRun& run, std::span<const std::string> names, const std::string& skipped);

  // Takes the row's file, a module's file in the working folder: its size
  // in bytes, or nothing when the row holds the skipped module. Raises what
  // taking the size raises (the index reads the file here, unless it holds
  // its current content already).
  // Called once per other module of every module analysed: a file the
  // index holds as it stands costs no call.
  std::optional<std::int64_t> Open(int row) {
    if (!ListAsNumbered()) return OpenAfterChange(row);
    if (index_->RowFile(row) == skippedFile_) return std::nullopt;
    const UsageIndexCache::Indexed& file = index_->RefreshRow(run_.project.files, row);
    rowsOpened_ = row + 1;
    Opened(file);
    return file.size;
  }
  // From row on, the rows of other modules whose files the index holds as
  // they stand, passed without opening them: the row where opening must
  // go on. Their reads would have moved the progress display and let the
  // window handle no events; the progress the next row sets hides theirs,
  // and their calls of DoEvents are counted. The last other module's row is
  // always opened, so that its status and progress stand after the pass.
  int PassUnchanged(int row);
  // Reads the file opened last, whose size was total. Raises what reading
  // it raises, and an overflow when a count passes 32767.
  void Read(std::int64_t total) {
    if (index_ == nullptr) return ReadLiteral(total);
    // The index moves the progress display once per file, to where the
    // line-by-line read would leave it.
    if (empty_) return;
    run_.events.DoEvents();
    run_.events.ShowProgress(progress_);
  }
  // Raises the overflow the literal loops would have met in the files read
  // so far; for a failure between two files, which the line-by-line count
  // would only have reached after those files.
  void CheckSoFar();
  // Raises an overflow when a count passes 32767.
  std::vector<int> Counts();

 private:
  // The list is still the one the index numbered at the start; once it is
  // not, the files opened so far are noted one by one.
  bool ListAsNumbered() {
    if (!numbered_) return false;
    if (run_.project.modules.Generation() == generation_) return true;
    return LeaveNumbering();
  }
  bool LeaveNumbering();
  std::optional<std::int64_t> OpenAfterChange(int row);
  void Opened(const UsageIndexCache::Indexed& file) {
    done_ = file.done;
    empty_ = file.empty;
    progress_ = file.progress;
    if (progress_ < 0 && !empty_) NoteProgress(file);
  }
  void NoteProgress(const UsageIndexCache::Indexed& file);
  void ReadLiteral(std::int64_t total);
  std::vector<long long> IndexedCounts();

  ProjectRun& run_;
  std::span<const std::string> names_;
  const std::string& skipped_;
  const std::string folder_;          // the working folder, with its separator
  std::string path_;                  // the file opened last
  std::vector<int> counts_;           // the literal loops'
  UsageIndexCache* index_ = nullptr;  // none for the literal loops
  std::uint64_t generation_ = 0;      // of the list as the index numbered it
  std::uint32_t skippedFile_ = 0;     // the skipped module's number there
  int rowsOpened_ = 0;                // the rows before this one were opened as numbered
  int lastOther_ = -1;                // the last row of another module, as numbered
  bool numbered_ = false;             // no index, or the list as numbered
  // Files opened since the list changed (the window lets the user open a
  // project while the run goes on), and those before then.
  std::vector<std::uint32_t> others_;
  std::int64_t done_ = 0;  // the read loop's count at the end of the file
  bool empty_ = true;      // no line in the file
  int progress_ = 0;       // the progress value at its end
};

}  // namespace tallowmere
