#include "core/project/working_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/run/failure.h"

namespace tallowmere {
namespace {

struct FileStat {
  bool exists = false;
  bool regular = false;
  std::int64_t size = 0;
  std::int64_t mtime = 0;
};

FileStat StatFile(const std::string& path) {
  struct stat st {};
  FileStat out;
  if (::stat(path.c_str(), &st) != 0) return out;
  out.exists = true;
  out.regular = S_ISREG(st.st_mode);
  out.size = st.st_size;
  out.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return out;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

std::string ReadAll(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) ThrowFileFailure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowFileFailure(errno);
  if (!S_ISREG(st.st_mode)) throw MakeFailure(VbError::kPathFileAccess);
  std::string text;
  // One byte more than the size, so that reading the whole file does not
  // grow the text (and its room) just to find its end.
  text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == text.size()) text.resize(text.size() + 65536);
    ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CreateNew(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

void WriteAtomically(const std::string& path, std::string_view text) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw MakeFailure(VbError::kPathFileAccess);
  }
  std::string temp = FolderOf(path) + "/." + NameOf(path) + ".tallowmere-tmp";
  // Creating the file anew (never through a link someone left under that
  // name) keeps every byte inside the working folder. Only when something
  // stands there, a leftover of an interrupted write, does it go first: no
  // failing unlink before every write.
  Fd fd(CreateNew(temp));
  if (fd.get() < 0 && errno == EEXIST) {
    ::unlink(temp.c_str());
    fd.reset(CreateNew(temp));
  }
  if (fd.get() < 0) {
    // Creating a file in a folder that is not there is a missing path.
    if (errno == ENOENT) throw MakeFailure(VbError::kPathNotFound);
    ThrowFileFailure(errno);
  }
  std::size_t put = 0;
  while (put < text.size()) {
    ssize_t n = ::write(fd.get(), text.data() + put, text.size() - put);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::unlink(temp.c_str());
      ThrowFileFailure(error);
    }
    put += static_cast<std::size_t>(n);
  }
  if (::close(fd.release()) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    ThrowFileFailure(error);
  }
}

}  // namespace

void ThrowFileFailure(int error) {
  switch (error) {
    case ENOENT:
      throw MakeFailure(VbError::kFileNotFound);
    case ENOTDIR:
      throw MakeFailure(VbError::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
      throw MakeFailure(VbError::kPermissionDenied);
    case ENOMEM:
      throw MakeFailure(VbError::kOutOfMemory);
    default:
      throw MakeFailure(VbError::kPathFileAccess);
  }
}

WorkingFiles::Entry* WorkingFiles::Fresh(const std::string& path) {
  auto it = cache_.find(path);
  if (it == cache_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.epoch == epoch_) return &entry;
  FileStat now = StatFile(path);
  if (!now.exists || now.size != entry.size || now.mtime != entry.mtime) {
    cache_.erase(it);
    return nullptr;
  }
  entry.epoch = epoch_;
  return &entry;
}

WorkingFiles::Entry& WorkingFiles::Load(const std::string& path) {
  if (Entry* entry = Fresh(path)) return *entry;
  FileStat before = StatFile(path);
  if (!before.exists) {
    // A missing folder on the way reads as a missing path.
    if (!StatFile(FolderOf(path)).exists) throw MakeFailure(VbError::kPathNotFound);
    throw MakeFailure(VbError::kFileNotFound);
  }
  auto text = std::make_shared<const std::string>(ReadAll(path));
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
  FileStat now = StatFile(path);
  if (!now.exists) {
    if (!StatFile(FolderOf(path)).exists) throw MakeFailure(VbError::kPathNotFound);
    throw MakeFailure(VbError::kFileNotFound);
  }
  if (!now.regular) throw MakeFailure(VbError::kPathFileAccess);
  return now.size;
}

void WorkingFiles::Write(const std::string& path, std::string text) {
  cache_.erase(path);
  written_.push_back(path);
  WriteAtomically(path, text);
  FileStat now = StatFile(path);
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
  FileStat from = StatFile(source);
  if (!from.exists) throw MakeFailure(VbError::kFileNotFound);
  if (!from.regular) throw MakeFailure(VbError::kPathFileAccess);
  Write(destination, ReadAll(source));
}

std::uint64_t WorkingFiles::Version(const std::string& path) { return Load(path).version; }

}  // namespace tallowmere
