#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/analysis/key_table.h"
#include "core/analysis/keyed_lines.h"
#include "core/project/working_files.h"

namespace tallowmere {

// One word index over all the working files the Public analysis reads. Each
// key (usage_keys.h) knows which files hold it, so a name is looked up once
// for the whole project instead of once per file: the cross-module count
// costs the lines that may use the names, not the number of modules times
// the number of names. A file is indexed anew only when its content changed
// (WorkingFiles::Version), which in a run over the project is twice per
// module: as it stands before its stages and as they leave it.
class UsageIndexCache {
 public:
  struct Indexed {
    std::uint32_t file = 0;  // the file's number for CountUses
    std::int64_t done = 0;   // the read loop's count after the last line
    bool empty = true;       // no line at all
    std::int64_t size = 0;   // in bytes
    // Kept: the file's version was checked since the last write to it.
    bool confirmed = false;
    // The progress value of the file read whole (SetProgressBar with size
    // and done), once a reader noted it; -1 before.
    int progress = -1;
  };

  // Indexes the file at path as the working files hold it now, unless that
  // version is indexed already. Raises what reading it raises. The cache
  // follows one set of working files (the model's, which lives as long as
  // it); another set makes it ask every file's version again.
  Indexed Refresh(WorkingFiles& files, const std::string& path);

  // Before a pass over the rows of a module list, the files folder + row
  // (one pass per module analysed, each over the same rows): the rows are
  // numbered again only when the list (its generation), the folder or the
  // set of files changed, and the files written since the last pass are
  // taken into account, so that a pass costs no path and no look-up per row.
  void BeginPass(WorkingFiles& files, std::span<const std::string> rows, std::uint64_t generation,
                 std::string_view folder);
  // The number of the file at a row of the pass.
  std::uint32_t RowFile(int row) const { return rowFiles_[static_cast<std::size_t>(row)]; }
  // Refresh for the file at a row of the pass. The pass's start took the
  // writes into account, so a file unchanged since costs no call.
  const Indexed& RefreshRow(WorkingFiles& files, int row) {
    const Indexed& known = summaries_[RowFile(row)];
    if (known.confirmed && files.Written().size() == written_ && files.Epoch() == epoch_) {
      return known;
    }
    return RefreshRowAgain(files, row);
  }
  // Whether RefreshRow gives the summaries it holds as they are, for every
  // row: nothing was written since the pass began.
  bool RowsCurrent(const WorkingFiles& files) const {
    return files.Written().size() == written_ && files.Epoch() == epoch_ && &files == source_;
  }
  // While RowsCurrent holds: from row on, before end, the rows whose files
  // RefreshRow would give as the summaries it holds, with their progress
  // noted, the file numbered skipped aside, as long as at most withLines of
  // them hold a line. Gives the first row past them, and in withLines how
  // many of them held a line. A few instructions a row: this runs for every
  // other module of every module analysed.
  int RowsToPass(int row, int end, std::uint32_t skipped, int& withLines) const;
  // Keeps the progress value of a file for its current version.
  void NoteProgress(std::uint32_t file, int value) {
    summaries_[file].progress = value;
    Summarised(file);
  }
  // The number of the file at path, or KeyTable::kNone when no pass or
  // Refresh has seen it.
  std::uint32_t FileNumber(std::string_view path) const { return paths_.Find(path); }
  // For each name, the lines of the files of every row of the pass but those
  // of the file numbered skipped; a file at two rows counts twice.
  std::vector<long long> CountUsesInPass(std::span<const std::string> names, std::uint32_t skipped);

  // For each name, the lines of the given files that use it (the usage
  // test), a file given twice counting twice.
  std::vector<long long> CountUses(std::span<const std::string> names,
                                   std::span<const std::uint32_t> files);

  // Drops the files not among the paths (those of a project opened before).
  void KeepOnly(std::span<const std::string> paths);
  // The number of paths indexed.
  std::size_t FileCount() const { return files_.size() - dropped_; }

 private:
  struct File {
    bool dropped = false;
    std::uint64_t version = 0;          // 0: nothing indexed
    WorkingFiles::Text text;            // keeps the indexed lines alive
    std::vector<std::uint32_t> starts;  // where each line begins, then the text's size
    KeyedLines keyed;
    // Where the file stands in holders_ of each of its keys, in the order
    // of keyed.Keys(): unlinking a file then costs no search.
    std::vector<std::uint32_t> places;
    std::int64_t done = 0;
  };

  const Indexed& RefreshRowAgain(WorkingFiles& files, int row);
  Indexed Index(WorkingFiles& files, std::uint32_t number, const std::string& path);
  void ForgetWritten(const WorkingFiles& files);
  std::string_view LineOf(const File& file, std::uint32_t line) const;
  void Link(std::uint32_t file);
  void Unlink(std::uint32_t file);
  std::uint32_t NumberOf(const std::string& path);
  std::vector<long long> CountWeighted(std::span<const std::string> names,
                                       const std::vector<std::uint32_t>& weights);
  long long CountName(std::string_view name, const std::vector<std::uint32_t>& weights);
  long long CountEverywhere(std::string_view name, const std::vector<std::uint32_t>& weights) const;
  long long CountReDims(std::string_view name, std::string_view lead, std::uint32_t key,
                        const std::vector<std::uint32_t>& weights) const;

  KeyTable keys_;
  std::vector<std::uint32_t> positions_;  // KeyedLines' room, one per key
  std::vector<File> files_;
  // A path's number in this table is its file's index in files_; a file
  // dropped keeps its number, empty, for when its path comes back.
  KeyTable paths_;
  std::size_t dropped_ = 0;
  // What Refresh gives for each file, apart from the files, so that a pass
  // over hundreds of unchanged modules stays in a few cache lines.
  std::vector<Indexed> summaries_;
  // Per file, what RowsToPass makes of its summary, one byte each: a pass
  // goes over hundreds of them for every module analysed.
  enum Passing : std::uint8_t { kOpen, kNoLine, kOneRead };
  std::vector<Passing> passing_;
  // A summary that must be confirmed again, and so opened by a pass.
  void Unconfirm(std::uint32_t number) {
    summaries_[number].confirmed = false;
    passing_[number] = kOpen;
  }
  void Summarised(std::uint32_t number) {
    const Indexed& summary = summaries_[number];
    passing_[number] = !summary.confirmed     ? kOpen
                       : summary.empty        ? kNoLine
                       : summary.progress < 0 ? kOpen
                                              : kOneRead;
  }
  // The pass's rows: each row's file number, and per file the rows that
  // hold it (the weights of CountUses), as numbered for the list of this
  // generation in this folder; generation 0 when they must be numbered again.
  std::vector<std::uint32_t> rowFiles_;
  std::vector<std::uint32_t> rowWeights_;
  std::uint64_t passGeneration_ = 0;
  std::string passFolder_;
  const WorkingFiles* passSource_ = nullptr;
  const WorkingFiles* source_ = nullptr;
  std::uint64_t epoch_ = 0;  // of the working files when versions were last confirmed
  std::size_t written_ = 0;  // how many of their written paths were taken into account
  // Per key, the files holding it, each with the key's place among the
  // file's keys (KeyedLines::Keys()).
  struct Holder {
    std::uint32_t file;
    std::uint32_t k;
  };
  std::vector<std::vector<Holder>> holders_;
  std::uint32_t CountInFile(std::uint32_t name, std::string_view text, const Holder& holder);
  std::set<std::pair<std::string_view, std::uint32_t>> reDims_;  // (word after "ReDim ", file)

  // A name's lines in one version of a file, by the name's number in names_
  // and the file's. The same name is often declared in many modules (Static
  // locals above all) and asked for once per module, while most files stay
  // as they are from one module to the next.
  struct Counted {
    std::uint64_t version = 0;
    std::uint32_t count = 0;
  };
  KeyTable names_;
  std::unordered_map<std::uint64_t, Counted> counted_;
};

}  // namespace tallowmere
