#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/file_system.h"

namespace tallowmere {

// The lock file in a working folder, and the names of the temporary files
// each write goes through: ".tallowmere-<process>-<count>.tmp", short, so
// that any name the file system takes can be written, and one process's
// names never meet another's.
inline constexpr std::string_view kLockFileName = ".tallowmere.lock";
// Keeps the whole working folder out of git status: it is a scratch copy,
// never something to commit.
inline constexpr std::string_view kGitIgnoreName = ".gitignore";
inline constexpr std::string_view kGitIgnoreText = "*\n";
bool IsTemporaryName(std::string_view name);
// The next temporary name of the process numbered process.
std::string TemporaryName(unsigned long process);
// What opening read of each user's file, for taking a module back, and what
// taking back replaced, for undoing it (core/project/run_record.h).
inline constexpr std::string_view kRunRecordName = ".tallowmere-run.txt";
inline constexpr std::string_view kTakenBackRecordName = ".tallowmere-taken-back.txt";
// Names the tool itself keeps in a working folder.
inline bool IsToolName(std::string_view name) {
  return name == kLockFileName || name == kGitIgnoreName || name == kRunRecordName ||
         name == kTakenBackRecordName || IsTemporaryName(name);
}

// A folder opened once, never through a link standing in its place. Every
// operation inside it names its file relative to this handle (on Windows the
// open handle keeps the folder from being moved or replaced), so a folder
// swapped for a link while it is open cannot redirect a single write, and no
// file in it is opened through a link either.
class FolderHandle {
 public:
  // 76 when the folder is missing, 75 when a link or a file stands there.
  static FolderHandle Open(const std::string& path);
  FolderHandle() = default;
  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  ~FolderHandle();

  // The entry itself (a link is not followed, nor taken for a file).
  FileInfo Inspect(const std::string& name) const;
  // The whole content of a regular file; anything else fails before it is
  // read, and opening never waits for a writer.
  std::string Read(const std::string& name) const;
  // Replaces the file by text: a temporary file in the folder, then a
  // rename over the name, so a reader sees the old text or the new one.
  void Replace(const std::string& name, std::string_view text) const;
  // Copies the regular file at source (any path) into the folder under
  // name, piece by piece, replacing it as Replace does.
  void CopyFrom(const std::string& source, const std::string& name) const;
  // Removes a file (never a folder); a missing one is no fault.
  void Remove(const std::string& name) const;
  // Fails with the cause when this process may not create files in it.
  void CheckWritable() const;
  // Takes the folder's exclusive lock for this handle's life, waiting up to
  // wait for another process to let it go. False when it did not.
  bool Lock(std::chrono::milliseconds wait);
  // Removes the temporary files that interrupted writes left behind; only
  // the holder of the lock may, as no one else can be writing them.
  void RemoveLeftovers() const;

 private:
  FolderHandle(std::intptr_t handle, std::string path)
      : handle_(handle), path_(std::move(path)) {}
  void Close();
  std::intptr_t handle_ = -1;
  std::intptr_t lock_ = -1;
  // Where the folder was opened: Windows names files by path, which the
  // open handle keeps pointing at this folder.
  std::string path_;
};

}  // namespace tallowmere
