/*
 * Carries out the file system calls on Win32. Paths go through SystemPath to wide text, and any
 * Failure that conversion raises turns into the function's empty or false answer. Creating a
 * folder and listing one treat every reparse point as a link. Canonical paths come from an open
 * handle, and sameness comes from the volume and file index of two opened handles, with comparison
 * as text only when either cannot be opened. Whether a folder takes writes is found by making a
 * probe file there.
 */
#include <windows.h>

#include <string>

#include "core/files/file_failure.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/files/wide_path.h"
#include "core/files/win32_calls.h"

namespace tallowmere {

// A path SystemPath cannot convert counts as nothing there, the same answer as a failed call.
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
  // Any entry that is neither a folder nor a device counts as regular.
  out.regular = !out.folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  // JoinHalves puts the high and low 32-bit halves together into one 64-bit value, both for the
  // size and for the last write time.
  out.size = JoinHalves(data.nFileSizeHigh, data.nFileSizeLow);
  out.mtime = JoinHalves(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
  return out;
}

std::string ReadWholeFile(const std::string& path) {
  Handle file(OpenDiskFile(SystemPath(path), false));
  return ReadOpen(file.get(), 0);
}

std::string ReadFileStart(const std::string& path, std::size_t bytes) {
  Handle file(OpenDiskFile(SystemPath(path), false));
  return ReadOpen(file.get(), bytes);
}

static void MakeFolder(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  if (::CreateDirectoryW(wide.c_str(), nullptr)) return;
  const DWORD error = ::GetLastError();
  // The reparse test comes first, because a junction to a folder also carries the directory
  // attribute and would otherwise pass as the folder.
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      throw FileFailure(VbError::kPathFileAccess, "a link stands where the folder belongs");
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return;
    }
    // This is also reached when the attributes cannot be read at all.
    throw FileFailure(VbError::kPathFileAccess, "a file stands where the folder belongs");
  }
  // Windows reports a missing parent as file not found, so it is mapped to path not found,
  // matching the POSIX 76.
  ThrowWin32Failure(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
}

// The failure names the folder, which the box alone would not.
void CreateFolder(const std::string& path) {
  try {
    MakeFolder(path);
  } catch (Failure& failure) {
    failure.AboutFolder(path);
    throw;
  }
}


bool ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::wstring pattern;
  try {
    // The "\*" pattern makes the search return every name in the folder.
    pattern = SystemPath(folder) + L"\\*";
  } catch (const Failure&) {
    return false;
  }
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    std::wstring_view name(found.cFileName);
    // Inside a do-while, continue jumps to the loop's condition, so FindNextFileW still moves past
    // "." and "..".
    if (name == L"." || name == L"..") continue;
    // cFileName is UTF-16; it is copied into a u16string so that NarrowPath can give UTF-8.
    FolderEntry entry{NarrowPath(std::u16string(name.begin(), name.end()))};
    const DWORD attributes = found.dwFileAttributes;
    // Junctions and symbolic links alike are reparse points.
    entry.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // The link flag takes precedence: a junction to a folder is reported as neither a folder nor a
    // regular file.
    entry.folder = !entry.link && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.regular = !entry.link && !entry.folder && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
    entries.push_back(std::move(entry));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return true;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<FolderEntry> entries;
  ReadFolder(folder, entries);
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (FolderEntry& entry : entries) names.push_back(std::move(entry.name));
  return names;
}

// GetFullPathNameW works on the text alone, against the current folder, and never checks that the
// path exists.
std::string AbsolutePath(const std::string& path) {
  try {
    const std::u16string widened = WidenPath(path);
    const std::wstring wide(widened.begin(), widened.end());
    // Asked with a zero buffer, it returns the size needed, terminator included. The second call
    // returns the length without the terminator, which trims the string.
    DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    // When the call fails, the path is returned unchanged, as it is for any Failure below.
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(size);
    return NarrowPath(std::u16string(full.begin(), full.end()));
  } catch (const Failure&) {
    return path;
  }
}

namespace {

// The volume and the file's number on it: one place however many names
// (junctions, links, short names) lead to it.
bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  try {
    // An access of 0 opens the entry only to read its metadata. Full sharing keeps other handles
    // from being refused. FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder.
    Handle opened(::CreateFileW(SystemPath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return opened.valid() && ::GetFileInformationByHandle(opened.get(), &info) != 0;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

std::string CanonicalPath(const std::string& path) {
  try {
    Handle opened(::CreateFileW(SystemPath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened.valid()) return "";
    // The first call returns the size needed, terminator included. The second returns the length
    // written, without it.
    const DWORD size = ::GetFinalPathNameByHandleW(opened.get(), nullptr, 0, FILE_NAME_NORMALIZED);
    if (size == 0) return "";
    std::wstring full(size, L'\0');
    const DWORD length =
        ::GetFinalPathNameByHandleW(opened.get(), full.data(), size, FILE_NAME_NORMALIZED);
    // A length at or above the buffer size means the path grew between the two calls; that counts
    // as nothing reachable.
    if (length == 0 || length >= size) return "";
    full.resize(length);
    // "\\?\C:\..." and "\\?\UNC\server\..." as the paths the user writes.
    if (full.starts_with(L"\\\\?\\UNC\\")) {
      // For example "\\?\UNC\srv\share\x" loses its first 8 characters, "\\?\UNC\", and has two
      // backslashes put back: "\\srv\share\x".
      full = L"\\\\" + full.substr(8);
    } else if (full.starts_with(L"\\\\?\\")) {
      // For example "\\?\C:\work" becomes "C:\work" once the 4 characters "\\?\" are dropped.
      full = full.substr(4);
    }
    return NarrowPath(std::u16string(full.begin(), full.end()));
  } catch (const Failure&) {
    return "";
  }
}

bool SamePlace(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  // The volume serial number and the 64-bit file index together name one file, so junctions, links
  // and short names that lead to it all compare equal.
  if (Identity(a, first) && Identity(b, second)) {
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
  }
  // When either path cannot be opened, the full paths are compared as text: they count as one
  // place when RelativePath between them is ".".
  return RelativePath(AbsolutePath(a), AbsolutePath(b)) == ".";
}

bool FolderTakesWrites(const std::string& folder) {
  // A folder's read-only attribute says nothing of who may write in it (and
  // _access only reads that attribute): a file made and dropped at once is
  // the only answer the access rules give.
  std::wstring probe;
  try {
    // The process id in the name keeps two processes probing one folder from colliding.
    probe = SystemPath(folder) + L"\\.tallowmere-probe-" + std::to_wstring(::GetCurrentProcessId());
  } catch (const Failure&) {
    return false;
  }
  // CREATE_NEW makes a real file, so the folder's access rules decide, and
  // FILE_FLAG_DELETE_ON_CLOSE removes it when the handle closes.
  HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // Any refusal to create the probe reads as a folder that takes no writes.
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

}  // namespace tallowmere
