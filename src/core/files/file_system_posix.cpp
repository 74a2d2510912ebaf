#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/base/failure.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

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

int CreateNew(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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

FileInfo InspectPath(const std::string& path) {
  struct stat st {};
  FileInfo out;
  if (::stat(path.c_str(), &st) != 0) return out;
  out.exists = true;
  out.regular = S_ISREG(st.st_mode);
  out.folder = S_ISDIR(st.st_mode);
  out.size = st.st_size;
  out.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return out;
}

std::string ReadWholeFile(const std::string& path) {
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

void ReplaceWholeFile(const std::string& path, std::string_view text) {
  if (InspectPath(path).folder) throw MakeFailure(VbError::kPathFileAccess);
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

void CreateFolder(const std::string& path) {
  std::error_code error;
  if (!fs::create_directory(path, error) && error) {
    throw MakeFailure(error == std::errc::permission_denied ? VbError::kPermissionDenied
                                                            : VbError::kPathNotFound);
  }
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(folder, error)) {
    names.push_back(item.path().filename().string());
  }
  return names;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

bool FolderTakesWrites(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

}  // namespace tallowmere
