#include "window/stored_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "core/project/working_files.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

constexpr off_t kFileLength = static_cast<off_t>(kCheckCount) * kRecordLength;

// Closes the descriptor on every way out, failures included.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads the value at the start of record, or gives false past the end.
bool ReadValue(int fd, int record, std::int16_t& value) {
  unsigned char bytes[2];
  ssize_t got = ::pread(fd, bytes, 2, static_cast<off_t>(record) * kRecordLength);
  if (got < 0) ThrowFileFailure(errno);
  if (got < 2) return false;
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
  return true;
}

void WriteValue(int fd, int record, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  const unsigned char bytes[2] = {static_cast<unsigned char>(bits & 0xFF),
                                  static_cast<unsigned char>(bits >> 8)};
  if (::pwrite(fd, bytes, 2, static_cast<off_t>(record) * kRecordLength) != 2) {
    ThrowFileFailure(errno);
  }
}

}  // namespace

void GetUserData(FrmTallowmere& w) {
  w.Guard("GetUserData", [&] {
    const std::string& path = w.state.UserDataPath;
    if (!IsRegularFile(path)) {
      w.ApplyFirstStartDefaults();
      return;
    }
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) ThrowFileFailure(errno);
    std::int16_t value = 0;
    for (int i = 0; i < kCheckCount && ReadValue(file.get(), i, value); ++i) {
      w.SetCheck(i, value);
    }
  });
}

void SaveUserData(FrmTallowmere& w) {
  w.Guard("SaveUserData", [&] {
    const std::string& path = w.state.UserDataPath;
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    // Creating a file fails with "not found" only when its folder is missing.
    if (file.get() < 0 && errno == ENOENT) throw MakeFailure(VbError::kPathNotFound);
    if (file.get() < 0) ThrowFileFailure(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) ThrowFileFailure(errno);
    // Whole records, zero-filled, so every reader finds all ten; the bytes
    // behind each value in an existing file stay as they are.
    if (st.st_size < kFileLength && ::ftruncate(file.get(), kFileLength) != 0) {
      ThrowFileFailure(errno);
    }
    for (int i = 0; i < kCheckCount; ++i) WriteValue(file.get(), i, w.Check(i));
  });
}

}  // namespace tallowmere
