// The folder is held open without FILE_SHARE_DELETE for as long as the
// handle lives, so no one can rename, remove or replace it (with a junction,
// say) meanwhile: the paths built from it keep naming this folder. A folder
// or a file in it that is a link (a symbolic link or a junction) is refused,
// and every write makes a new file beside its target and moves it over.
#include <windows.h>

#include <memory>
#include <string>

#include "core/files/file_failure.h"
#include "core/files/folder_handle.h"
#include "core/files/path_style.h"
#include "core/files/wide_path.h"
#include "core/files/win32_calls.h"

namespace tallowmere {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t AsNumber(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// Opens an entry itself, a link as the link, for its attributes only.
HANDLE OpenEntry(const std::wstring& path, DWORD access, DWORD share) {
  return ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool IsLinkAt(const std::wstring& path) {
  Handle entry(OpenEntry(path, FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
  return entry.valid() && IsLink(entry.get());
}

}  // namespace

void ReplaceWholeFile(const std::string& path, std::string_view text) {
  const std::wstring target = SystemPath(path);
  if (InspectPath(path).folder) {
    throw FileFailure(VbError::kPathFileAccess, "a folder stands there");
  }
  const std::wstring temp =
      SystemPath(FolderOf(path) + "\\" + TemporaryName(::GetCurrentProcessId()));
  ReplaceThrough(temp, target, [&](HANDLE file) { WriteAll(file, text.data(), text.size()); });
}

FolderHandle FolderHandle::Open(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  // No FILE_SHARE_DELETE: while this handle is open the folder stays where
  // it is.
  Handle folder(OpenEntry(wide, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE));
  if (!folder.valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      throw FileFailure(VbError::kPathNotFound, "no such folder");
    }
    ThrowWin32Failure(error);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(folder.get(), &info)) ThrowWin32Failure(::GetLastError());
  if (IsLink(folder.get())) {
    throw FileFailure(VbError::kPathFileAccess, "a link stands where the folder belongs");
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    throw FileFailure(VbError::kPathFileAccess, "a file stands where the folder belongs");
  }
  return FolderHandle(AsNumber(folder.release()), path);
}

void FolderHandle::Close() {
  // Closing the lock file lets the lock go; so does the end of the process,
  // however it ends.
  if (lock_ != -1) ::CloseHandle(AsHandle(lock_));
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
  lock_ = -1;
  handle_ = -1;
}

namespace {

std::wstring Inside(const std::string& folder, const std::string& name) {
  return SystemPath(folder + "\\" + name);
}

}  // namespace

FileInfo FolderHandle::Inspect(const std::string& name) const {
  const std::wstring path = Inside(path_, name);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    ThrowWin32Failure(error);
  }
  FileInfo out;
  out.exists = true;
  out.size = JoinHalves(data.nFileSizeHigh, data.nFileSizeLow);
  out.mtime = JoinHalves(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
  // A link is neither: it is never read nor written through.
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkAt(path)) return out;
  out.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  out.regular = !out.folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  return out;
}

std::string FolderHandle::Read(const std::string& name) const {
  Handle file(OpenDiskFile(Inside(path_, name), true));
  return ReadOpen(file.get(), 0);
}

void FolderHandle::Replace(const std::string& name, std::string_view text) const {
  if (Inspect(name).folder) throw FileFailure(VbError::kPathFileAccess, "a folder stands there");
  const std::wstring temp = Inside(path_, TemporaryName(::GetCurrentProcessId()));
  ReplaceThrough(temp, Inside(path_, name),
                 [&](HANDLE file) { WriteAll(file, text.data(), text.size()); });
}

void FolderHandle::CopyFrom(const std::string& source, const std::string& name) const {
  Handle from(OpenDiskFile(SystemPath(source), false));
  if (Inspect(name).folder) throw FileFailure(VbError::kPathFileAccess, "a folder stands there");
  const std::wstring temp = Inside(path_, TemporaryName(::GetCurrentProcessId()));
  ReplaceThrough(temp, Inside(path_, name), [&](HANDLE file) {
    // Not cleared first: zeroing 64 KB for every module copied cost more than
    // copying a small module.
    const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
    while (true) {
      DWORD n = 0;
      if (!::ReadFile(from.get(), piece.get(), static_cast<DWORD>(kPiece), &n, nullptr)) {
        ThrowWin32Failure(::GetLastError());
      }
      if (n == 0) break;
      WriteAll(file, piece.get(), n);
    }
  });
}

void FolderHandle::Remove(const std::string& name) const {
  const FileInfo info = Inspect(name);
  if (!info.exists || info.folder) return;
  if (!::DeleteFileW(Inside(path_, name).c_str())) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) ThrowWin32Failure(error);
  }
}

void FolderHandle::CheckWritable() const {
  // Windows' rights are not the file's mode bits: trying is the one test.
  const std::wstring probe = Inside(path_, TemporaryName(::GetCurrentProcessId()));
  Handle file(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!file.valid()) ThrowWin32Failure(::GetLastError());
}

bool FolderHandle::Lock(std::chrono::milliseconds wait) {
  const std::wstring path = Inside(path_, std::string(kLockFileName));
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                            nullptr));
  if (!file.valid()) ThrowWin32Failure(::GetLastError());
  if (IsLink(file.get())) throw FileFailure(VbError::kPathFileAccess, "the lock file is a link");
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    OVERLAPPED start{};
    if (::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &start)) {
      break;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) ThrowWin32Failure(error);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ::Sleep(50);
  }
  if (lock_ != -1) ::CloseHandle(AsHandle(lock_));
  lock_ = AsNumber(file.release());
  return true;
}

void FolderHandle::RemoveLeftovers() const {
  std::wstring pattern;
  try {
    pattern = Inside(path_, ".tallowmere-*.tmp");
  } catch (const Failure&) {
    return;
  }
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view wide(found.cFileName);
    const std::string name = NarrowPath(std::u16string(wide.begin(), wide.end()));
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !IsTemporaryName(name)) continue;
    ::DeleteFileW(Inside(path_, name).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace tallowmere
