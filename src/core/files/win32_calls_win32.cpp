#include "core/files/win32_calls.h"

#include <algorithm>
#include <string>

#include "core/files/file_failure.h"
#include "core/files/path_style.h"
#include "core/files/wide_path.h"

namespace tallowmere {
namespace {

// A file held open by another program (an editor, a virus scanner) is
// usually let go within moments: a replace is tried again for this long.
constexpr int kReplaceAttempts = 20;
constexpr DWORD kReplacePauseMs = 50;
constexpr std::size_t kChunk = 1u << 30;

VbError ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return VbError::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return VbError::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return VbError::kPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return VbError::kDiskFull;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return VbError::kOutOfMemory;
    default:
      return VbError::kPathFileAccess;
  }
}

// The system's own sentence for the error, in English where it has one,
// without the full stop and line break it ends with.
std::string ErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = ::FormatMessageW(kFlags, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                  reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0) {
    length = ::FormatMessageW(kFlags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0,
                              nullptr);
  }
  if (length == 0 || buffer == nullptr) return "system error " + std::to_string(error);
  std::u16string text(buffer, buffer + length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ' ||
                           text.back() == u'.')) {
    text.pop_back();
  }
  return NarrowPath(text);
}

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

std::u16string FullPath16(const std::string& path) {
  const std::wstring wide = ToWide(WidenPath(path));
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) ThrowWin32Failure(::GetLastError());
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(size);
  return std::u16string(full.begin(), full.end());
}

bool IsHeldByAnother(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

}  // namespace

bool IsLink(HANDLE opened) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!::GetFileInformationByHandleEx(opened, FileAttributeTagInfo, &tag, sizeof tag)) return false;
  return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

void ThrowWin32Failure(DWORD error) { throw FileFailure(ErrorNumber(error), ErrorText(error)); }

std::wstring SystemPath(const std::string& path) {
  if (HasReservedName(path)) {
    throw FileFailure(VbError::kFileNotFound, "the name stands for a device on Windows");
  }
  return ToWide(LongPathForm(FullPath16(path)));
}

std::int64_t JoinHalves(DWORD high, DWORD low) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

HANDLE OpenDiskFile(const std::wstring& path, bool noLink) {
  // A folder cannot be opened as a file at all: said as for a pipe.
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw FileFailure(VbError::kPathFileAccess, "not a regular file");
  }
  // Opening for reading never waits: a pipe's server is not waited for.
  const DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN | (noLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, flags, nullptr));
  if (!file.valid()) {
    DWORD error = ::GetLastError();
    // As on POSIX, a missing file on the way is a missing file.
    ThrowWin32Failure(error == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : error);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || (noLink && IsLink(file.get()))) {
    throw FileFailure(VbError::kPathFileAccess, "not a regular file");
  }
  return file.release();
}

std::string ReadOpen(HANDLE file, std::size_t limit) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size)) ThrowWin32Failure(::GetLastError());
  std::string text;
  // One byte more than the size, so that reading the whole file does not
  // grow the text (and its room) just to find its end.
  const auto whole = static_cast<std::size_t>(size.QuadPart) + 1;
  text.resize(limit == 0 ? whole : std::min(whole, limit));
  std::size_t got = 0;
  while (got < text.size() || limit == 0) {
    if (got == text.size()) text.resize(text.size() + 65536);
    DWORD want = static_cast<DWORD>(std::min(text.size() - got, kChunk));
    DWORD n = 0;
    if (!::ReadFile(file, text.data() + got, want, &n, nullptr)) {
      ThrowWin32Failure(::GetLastError());
    }
    if (n == 0) break;
    got += n;
  }
  text.resize(got);
  return text;
}

void WriteAll(HANDLE file, const char* data, std::size_t size) {
  std::size_t put = 0;
  while (put < size) {
    DWORD want = static_cast<DWORD>(std::min(size - put, kChunk));
    DWORD n = 0;
    if (!::WriteFile(file, data + put, want, &n, nullptr)) ThrowWin32Failure(::GetLastError());
    put += n;
  }
}

HANDLE CreateNewFile(const std::wstring& temp) {
  auto create = [&] {
    return ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = create();
  // A leftover of an interrupted write goes first.
  if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) {
    ::DeleteFileW(temp.c_str());
    file = create();
  }
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) error = ERROR_PATH_NOT_FOUND;
    ThrowWin32Failure(error);
  }
  return file;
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

}  // namespace tallowmere
