#include <windows.h>

#include <algorithm>
#include <string>

#include "core/base/failure.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/files/wide_path.h"

namespace tallowmere {
namespace {

// A file held open by another program (an editor, a virus scanner) is
// usually let go within moments: a replace is tried again for this long.
constexpr int kReplaceAttempts = 20;
constexpr DWORD kReplacePauseMs = 50;
constexpr std::size_t kChunk = 1u << 30;

[[noreturn]] void ThrowWin32Failure(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      throw MakeFailure(VbError::kFileNotFound);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      throw MakeFailure(VbError::kPathNotFound);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      throw MakeFailure(VbError::kPermissionDenied);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      throw MakeFailure(VbError::kOutOfMemory);
    default:
      throw MakeFailure(VbError::kPathFileAccess);
  }
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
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

// A name Windows would take for a device or a stream, or cut, stands for no
// file of the project: such a path is refused before any call sees it.
bool HasReservedName(const std::string& path) {
  std::size_t start = RootLength(path);
  for (std::size_t i = start; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    if (IsReservedName(std::string_view(path).substr(start, i - start))) return true;
    start = i + 1;
  }
  return false;
}

std::wstring ToWide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::u16string FullPath(const std::string& path) {
  const std::wstring wide = ToWide(WidenPath(path));
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) ThrowWin32Failure(::GetLastError());
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(size);
  return std::u16string(full.begin(), full.end());
}

// The path as the wide calls take it, in the form without a length limit.
std::wstring SystemPath(const std::string& path) {
  if (HasReservedName(path)) throw MakeFailure(VbError::kFileNotFound);
  return ToWide(LongPathForm(FullPath(path)));
}

std::int64_t Join(DWORD high, DWORD low) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

bool IsHeldByAnother(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

HANDLE CreateNew(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

void MoveOver(const std::wstring& temp, const std::wstring& target) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    if (attempt > 0) ::Sleep(kReplacePauseMs);
    if (::MoveFileExW(temp.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return;
    }
    error = ::GetLastError();
    if (!IsHeldByAnother(error)) break;
  }
  ::DeleteFileW(temp.c_str());
  ThrowWin32Failure(error);
}

}  // namespace

FileInfo InspectPath(const std::string& path) {
  FileInfo out;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  try {
    if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) return out;
  } catch (const Failure&) {
    return out;
  }
  out.exists = true;
  out.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  out.regular = !out.folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  out.size = Join(data.nFileSizeHigh, data.nFileSizeLow);
  out.mtime = Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
  return out;
}

std::string ReadWholeFile(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  if (InspectPath(path).folder) throw MakeFailure(VbError::kPathFileAccess);
  Handle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    DWORD error = ::GetLastError();
    // As on POSIX, a missing file on the way is a missing file.
    ThrowWin32Failure(error == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : error);
  }
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw MakeFailure(VbError::kPathFileAccess);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) ThrowWin32Failure(::GetLastError());
  std::string text;
  // One byte more than the size, so that reading the whole file does not
  // grow the text (and its room) just to find its end.
  text.resize(static_cast<std::size_t>(size.QuadPart) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == text.size()) text.resize(text.size() + 65536);
    DWORD want = static_cast<DWORD>(std::min(text.size() - got, kChunk));
    DWORD n = 0;
    if (!::ReadFile(file.get(), text.data() + got, want, &n, nullptr)) {
      ThrowWin32Failure(::GetLastError());
    }
    if (n == 0) break;
    got += n;
  }
  text.resize(got);
  return text;
}

void ReplaceWholeFile(const std::string& path, std::string_view text) {
  const std::wstring target = SystemPath(path);
  if (InspectPath(path).folder) throw MakeFailure(VbError::kPathFileAccess);
  const std::wstring temp = SystemPath(FolderOf(path) + "\\." + NameOf(path) + ".tallowmere-tmp");
  // Created anew, so that nothing someone left under that name receives the
  // text; a leftover of an interrupted write goes first.
  Handle file(CreateNew(temp));
  if (!file.valid() && ::GetLastError() == ERROR_FILE_EXISTS) {
    ::DeleteFileW(temp.c_str());
    file.Reset(CreateNew(temp));
  }
  if (!file.valid()) {
    DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) error = ERROR_PATH_NOT_FOUND;
    ThrowWin32Failure(error);
  }
  std::size_t put = 0;
  while (put < text.size()) {
    DWORD want = static_cast<DWORD>(std::min(text.size() - put, kChunk));
    DWORD n = 0;
    if (!::WriteFile(file.get(), text.data() + put, want, &n, nullptr)) {
      DWORD error = ::GetLastError();
      file.Close();
      ::DeleteFileW(temp.c_str());
      ThrowWin32Failure(error);
    }
    put += n;
  }
  if (!file.Close()) {
    DWORD error = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    ThrowWin32Failure(error);
  }
  MoveOver(temp, target);
}

void CreateFolder(const std::string& path) {
  if (::CreateDirectoryW(SystemPath(path).c_str(), nullptr)) return;
  DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS && InspectPath(path).folder) return;
  throw MakeFailure(error == ERROR_ACCESS_DENIED ? VbError::kPermissionDenied
                                                 : VbError::kPathNotFound);
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::wstring pattern;
  try {
    pattern = SystemPath(folder) + L"\\*";
  } catch (const Failure&) {
    return names;
  }
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring_view name(found.cFileName);
    if (name == L"." || name == L"..") continue;
    names.push_back(NarrowPath(std::u16string(name.begin(), name.end())));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

std::string AbsolutePath(const std::string& path) {
  try {
    return NarrowPath(FullPath(path));
  } catch (const Failure&) {
    return path;
  }
}

bool FolderTakesWrites(const std::string& folder) {
  // A folder's read-only attribute says nothing of who may write in it (and
  // _access only reads that attribute): a file made and dropped at once is
  // the only answer the access rules give.
  std::wstring probe;
  try {
    probe = SystemPath(folder) + L"\\.tallowmere-probe-" + std::to_wstring(::GetCurrentProcessId());
  } catch (const Failure&) {
    return false;
  }
  HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

}  // namespace tallowmere
