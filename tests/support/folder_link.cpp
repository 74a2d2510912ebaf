// Folder links as each system makes them without special rights: a symbolic
// link on POSIX, a junction on Windows (what "mklink /J" makes).
#include "support/links.h"

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#endif

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tallowmere::testing {

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

void Put16(std::vector<char>& data, std::size_t at, std::size_t value) {
  const auto word = static_cast<WORD>(value);
  std::memcpy(data.data() + at, &word, sizeof word);
}

// A junction's reparse data: the tag, the length of what follows the first
// eight bytes, then the target as the system reads it ("\??\C:\x") and as it
// is shown, each ended by a NUL.
std::vector<char> JunctionData(const std::wstring& target) {
  const std::wstring substitute = L"\\??\\" + target;
  const std::size_t substituteBytes = substitute.size() * sizeof(wchar_t);
  const std::size_t targetBytes = target.size() * sizeof(wchar_t);
  const std::size_t names = substituteBytes + targetBytes + 2 * sizeof(wchar_t);
  std::vector<char> data(16 + names, 0);
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  std::memcpy(data.data(), &tag, sizeof tag);
  Put16(data, 4, 8 + names);
  Put16(data, 8, 0);
  Put16(data, 10, substituteBytes);
  Put16(data, 12, substituteBytes + sizeof(wchar_t));
  Put16(data, 14, targetBytes);
  std::memcpy(data.data() + 16, substitute.data(), substituteBytes);
  std::memcpy(data.data() + 16 + substituteBytes + sizeof(wchar_t), target.data(), targetBytes);
  return data;
}

}  // namespace

bool MakeFolderLink(const std::string& target, const std::string& link) {
  const fs::path linkPath(link);
  const fs::path full = fs::absolute(linkPath.parent_path() / target).lexically_normal();
  std::error_code error;
  if (!fs::create_directory(linkPath, error)) return false;
  HANDLE folder = ::CreateFileW(linkPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  bool made = false;
  if (folder != INVALID_HANDLE_VALUE) {
    std::vector<char> data = JunctionData(full.wstring());
    DWORD returned = 0;
    made = ::DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(),
                             static_cast<DWORD>(data.size()), nullptr, 0, &returned, nullptr) != 0;
    ::CloseHandle(folder);
  }
  if (!made) fs::remove(linkPath, error);
  return made;
}
#else
bool MakeFolderLink(const std::string& target, const std::string& link) {
  std::error_code error;
  fs::create_directory_symlink(target, link, error);
  return !error;
}
#endif

}  // namespace tallowmere::testing
