#include "core/project/working_files.h"

#include "core/base/failure.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"

namespace tallowmere {
WorkingFiles::Entry* WorkingFiles::Fresh(const std::string& path) {
  auto it = cache_.find(path);
  if (it == cache_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.epoch == epoch_) return &entry;
  FileInfo now = InspectPath(path);
  if (!now.exists || now.size != entry.size || now.mtime != entry.mtime) {
    cache_.erase(it);
    return nullptr;
  }
  entry.epoch = epoch_;
  return &entry;
}

WorkingFiles::Entry& WorkingFiles::Load(const std::string& path) {
  if (Entry* entry = Fresh(path)) return *entry;
  FileInfo before = InspectPath(path);
  if (!before.exists) {
    // A missing folder on the way reads as a missing path.
    if (!InspectPath(FolderOf(path)).exists) throw MakeFailure(VbError::kPathNotFound);
    throw MakeFailure(VbError::kFileNotFound);
  }
  auto text = std::make_shared<const std::string>(ReadWholeFile(path));
  Entry& entry = cache_[path];
  entry.text = std::move(text);
  entry.size = before.size;
  entry.mtime = before.mtime;
  entry.version = nextVersion_++;
  entry.epoch = epoch_;
  return entry;
}

WorkingFiles::Text WorkingFiles::Read(const std::string& path) { return Load(path).text; }

std::int64_t WorkingFiles::Size(const std::string& path) {
  if (Entry* entry = Fresh(path)) return static_cast<std::int64_t>(entry->text->size());
  FileInfo now = InspectPath(path);
  if (!now.exists) {
    if (!InspectPath(FolderOf(path)).exists) throw MakeFailure(VbError::kPathNotFound);
    throw MakeFailure(VbError::kFileNotFound);
  }
  if (!now.regular) throw MakeFailure(VbError::kPathFileAccess);
  return now.size;
}

void WorkingFiles::Write(const std::string& path, std::string text) {
  cache_.erase(path);
  written_.push_back(path);
  ReplaceWholeFile(path, text);
  FileInfo now = InspectPath(path);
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
  FileInfo from = InspectPath(source);
  if (!from.exists) throw MakeFailure(VbError::kFileNotFound);
  if (!from.regular) throw MakeFailure(VbError::kPathFileAccess);
  Write(destination, ReadWholeFile(source));
}

std::uint64_t WorkingFiles::Version(const std::string& path) { return Load(path).version; }

}  // namespace tallowmere
