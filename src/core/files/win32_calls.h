#pragma once

// The pieces the Win32 side of the file layer shares; nothing outside this
// folder includes it.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace tallowmere {

// Closes the handle on every way out, failures included.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  bool Close() {
    if (!valid()) return true;
    bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Copies go in pieces of this size.
inline constexpr std::size_t kPiece = 64 * 1024;

// Raises the failure that matches a Win32 error code, with the system's
// words for it.
[[noreturn]] void ThrowWin32Failure(DWORD error);

// The path as the wide calls take it, in the form without a length limit; a
// name Windows would take for a device or a stream is refused (53).
std::wstring SystemPath(const std::string& path);

// Whether an entry opened with FILE_FLAG_OPEN_REPARSE_POINT is a link: a
// symbolic link or a junction (other reparse points, such as files a cloud
// service keeps, are files).
bool IsLink(HANDLE opened);

std::int64_t JoinHalves(DWORD high, DWORD low);

// Opens path for reading if it is a file on a disk (no device, no pipe, and
// with noLink no link of any kind); fails with the cause otherwise.
HANDLE OpenDiskFile(const std::wstring& path, bool noLink);

// Reads up to limit bytes of an open file (all of it when limit is 0).
std::string ReadOpen(HANDLE file, std::size_t limit);

// Writes all of data, however the system cuts the writes.
void WriteAll(HANDLE file, const char* data, std::size_t size);

// Creates the file anew (never opening anything left under that name),
// then fills it with fill and moves it over target; a failure leaves target
// as it was and removes the new file.
template <class Fill>
void ReplaceThrough(const std::wstring& temp, const std::wstring& target, Fill&& fill);

// The two halves of ReplaceThrough that need no template.
HANDLE CreateNewFile(const std::wstring& temp);
void MoveOver(const std::wstring& temp, const std::wstring& target);

template <class Fill>
void ReplaceThrough(const std::wstring& temp, const std::wstring& target, Fill&& fill) {
  Handle file(CreateNewFile(temp));
  try {
    fill(file.get());
  } catch (...) {
    file.Close();
    ::DeleteFileW(temp.c_str());
    throw;
  }
  if (!file.Close()) {
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    ThrowWin32Failure(error);
  }
  MoveOver(temp, target);
}

}  // namespace tallowmere
