#include "core/project/working_files.h"

#include "core/base/failure.h"
#include "core/files/file_system.h"
#include "core/files/folder_handle.h"
#include "core/files/path_style.h"

namespace tallowmere {

namespace {

// A convenience, not the copy: a folder or a link the user put there in its
// place stays, and the run goes on.
void IgnoreInGit(const FolderHandle& folder) {
  const std::string name(kGitIgnoreName);
  try {
    const FileInfo info = folder.Inspect(name);
    if (info.exists && (!info.regular || folder.Read(name) == kGitIgnoreText)) return;
    folder.Replace(name, kGitIgnoreText);
  } catch (const std::exception&) {
  }
}

}  // namespace

bool WorkingFiles::OpenFolder(const std::string& folder, std::chrono::milliseconds wait) {
  folders_.erase(folder);
  FolderHandle handle = FolderHandle::Open(folder);
  handle.CheckWritable();
  if (!handle.Lock(wait)) return false;
  handle.RemoveLeftovers();
  IgnoreInGit(handle);
  folders_.insert_or_assign(folder, std::move(handle));
  return true;
}

const FolderHandle* WorkingFiles::Opened(const std::string& folder) const {
  auto it = folders_.find(folder);
  return it == folders_.end() ? nullptr : &it->second;
}

const FolderHandle& WorkingFiles::ForWriting(const std::string& folder) {
  if (const FolderHandle* handle = Opened(folder)) return *handle;
  return folders_.insert_or_assign(folder, FolderHandle::Open(folder)).first->second;
}

namespace {

// The tool's own files in a folder (its lock, its temporary files) are no
// working files: a module of such a name is missing, and is never written.
void RefuseToolName(const std::string& name) {
  if (IsToolName(name)) throw MakeFailure(VbError::kPathFileAccess);
}

}  // namespace

FileInfo WorkingFiles::Inspect(const std::string& path) const {
  if (IsToolName(NameOf(path))) return {};
  if (const FolderHandle* folder = Opened(FolderOf(path))) return folder->Inspect(NameOf(path));
  return InspectPath(path);
}

WorkingFiles::Entry* WorkingFiles::Fresh(const std::string& path) {
  auto it = cache_.find(path);
  if (it == cache_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.epoch == epoch_) return &entry;
  const FileInfo now = Inspect(path);
  if (!now.exists || now.size != entry.size || now.mtime != entry.mtime) {
    cache_.erase(it);
    return nullptr;
  }
  entry.epoch = epoch_;
  return &entry;
}

WorkingFiles::Entry& WorkingFiles::Load(const std::string& path) {
  if (Entry* entry = Fresh(path)) return *entry;
  const FileInfo before = Inspect(path);
  if (!before.exists) {
    // A missing folder on the way reads as a missing path.
    if (!InspectPath(FolderOf(path)).exists) throw MakeFailure(VbError::kPathNotFound);
    throw MakeFailure(VbError::kFileNotFound);
  }
  const FolderHandle* folder = Opened(FolderOf(path));
  auto text = std::make_shared<const std::string>(folder ? folder->Read(NameOf(path))
                                                         : ReadWholeFile(path));
  Entry& entry = cache_[path];
  entry.text = std::move(text);
  entry.size = before.size;
  entry.mtime = before.mtime;
  entry.version = nextVersion_++;
  entry.epoch = epoch_;
  return entry;
}

// Every failure of a read or a write names its file: the box alone says
// only the procedure, which reads many.
WorkingFiles::Text WorkingFiles::Read(const std::string& path) {
  return NamingFile(path, [&] { return Load(path).text; });
}

std::int64_t WorkingFiles::Size(const std::string& path) {
  return NamingFile(path, [&]() -> std::int64_t {
    if (Entry* entry = Fresh(path)) return static_cast<std::int64_t>(entry->text->size());
    const FileInfo now = Inspect(path);
    if (!now.exists) {
      if (!InspectPath(FolderOf(path)).exists) throw MakeFailure(VbError::kPathNotFound);
      throw MakeFailure(VbError::kFileNotFound);
    }
    if (!now.regular) throw MakeFailure(VbError::kPathFileAccess);
    return now.size;
  });
}

void WorkingFiles::Write(const std::string& path, std::string text) {
  NamingFile(path, [&] { WriteFile(path, std::move(text)); });
}

void WorkingFiles::WriteFile(const std::string& path, std::string text) {
  cache_.erase(path);
  written_.push_back(path);
  const std::string name = NameOf(path);
  RefuseToolName(name);
  const FolderHandle& folder = ForWriting(FolderOf(path));
  folder.Replace(name, text);
  const FileInfo now = folder.Inspect(name);
  Entry& entry = cache_[path];
  // The working files hold every module for the whole run: a text grown by
  // appending may have room for half as much again, which is copied away.
  if (text.capacity() - text.size() > text.size() / 16) text.shrink_to_fit();
  entry.text = std::make_shared<const std::string>(std::move(text));
  entry.size = now.size;
  entry.mtime = now.mtime;
  entry.version = nextVersion_++;
  entry.epoch = epoch_;
}

void WorkingFiles::Copy(const std::string& source, const std::string& destination) {
  cache_.erase(destination);
  written_.push_back(destination);
  RefuseToolName(NameOf(destination));
  ForWriting(FolderOf(destination)).CopyFrom(source, NameOf(destination));
}

void WorkingFiles::Remove(const std::string& path) {
  cache_.erase(path);
  written_.push_back(path);
  if (IsToolName(NameOf(path))) return;
  ForWriting(FolderOf(path)).Remove(NameOf(path));
}

namespace {

void RefuseOtherThanRecord(const std::string& name) {
  if (!IsToolName(name) || IsTemporaryName(name) || name == kLockFileName) {
    throw MakeFailure(VbError::kPathFileAccess);
  }
}

}  // namespace

std::optional<std::string> WorkingFiles::ReadRecord(const std::string& path) {
  return NamingFile(path, [&]() -> std::optional<std::string> {
    const std::string name = NameOf(path);
    RefuseOtherThanRecord(name);
    const FolderHandle& folder = ForWriting(FolderOf(path));
    if (!folder.Inspect(name).exists) return std::nullopt;
    return folder.Read(name);
  });
}

void WorkingFiles::WriteRecord(const std::string& path, std::string_view text) {
  NamingFile(path, [&] {
    const std::string name = NameOf(path);
    RefuseOtherThanRecord(name);
    ForWriting(FolderOf(path)).Replace(name, text);
  });
}

std::uint64_t WorkingFiles::Version(const std::string& path) {
  return NamingFile(path, [&] { return Load(path).version; });
}

}  // namespace tallowmere
