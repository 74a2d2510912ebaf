#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/files/file_system.h"
#include "core/files/folder_handle.h"

namespace tallowmere {

// All file I/O of the engine goes through here. It keeps an in-memory view of
// the files it has read or written, so each stage sees exactly what the
// previous one wrote without reading the disk again; every write still goes
// to disk first, atomically (a temporary file beside it, then a rename), so a
// crash never leaves a half-written file. Every write goes through a handle
// to its folder opened once without following a link, so a folder swapped
// for a link during a run cannot send a byte elsewhere; files of folders
// never written (the user's own) are only read.
class WorkingFiles {
 public:
  using Text = std::shared_ptr<const std::string>;

  // Opens the working folder for this project and takes its lock, which
  // stays held until Clear: one run at a time. Waits up to wait for another
  // process to let it go; false when it did not. A link where the folder
  // belongs fails with 75. Puts a .gitignore of "*" in it, so that a working
  // folder inside a repository stays out of git status.
  bool OpenFolder(const std::string& folder, std::chrono::milliseconds wait);

  // The whole content of the file at path. Failure 53 when it is missing.
  Text Read(const std::string& path);
  // The file's size in bytes, as Read would give it.
  std::int64_t Size(const std::string& path);
  // Replaces the file's content. The text is kept as it is given: a caller
  // done with it moves it in.
  void Write(const std::string& path, std::string text);
  // Copies a file in pieces, replacing the destination (atomically, as
  // Write). Only a regular source is opened.
  void Copy(const std::string& source, const std::string& destination);
  // Removes a file of a written folder (never a folder).
  void Remove(const std::string& path);
  // A number that changes whenever the file's content changes through Write.
  std::uint64_t Version(const std::string& path);
  // The tool's own records (a name IsToolName gives) in a folder, read and
  // written through its handle, never through a link: nothing when there is
  // none. Never held, as no stage reads them.
  std::optional<std::string> ReadRecord(const std::string& path);
  void WriteRecord(const std::string& path, std::string_view text);

  // Files may change on disk between runs (the user edits the working copy):
  // each entry is checked against the disk once per run.
  void BeginRun() {
    ++epoch_;
    written_.clear();
  }
  void Clear() {
    cache_.clear();
    folders_.clear();
    BeginRun();
  }

  // For caches of what is derived from the files: within one epoch a file's
  // version changes only when its path is among those written since the
  // epoch began (in order, once per write).
  std::uint64_t Epoch() const { return epoch_; }
  const std::vector<std::string>& Written() const { return written_; }

 private:
  struct Entry {
    Text text;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
    std::uint64_t version = 0;
    std::uint64_t epoch = 0;
  };
  void WriteFile(const std::string& path, std::string text);
  Entry* Fresh(const std::string& path);
  Entry& Load(const std::string& path);
  // The handle of a folder already written to (or opened), or null.
  const FolderHandle* Opened(const std::string& folder) const;
  // The handle of the folder, opened now if it is not yet.
  const FolderHandle& ForWriting(const std::string& folder);
  FileInfo Inspect(const std::string& path) const;

  std::unordered_map<std::string, Entry> cache_;
  std::map<std::string, FolderHandle> folders_;
  std::uint64_t epoch_ = 1;
  std::uint64_t nextVersion_ = 1;
  std::vector<std::string> written_;
};

}  // namespace tallowmere
