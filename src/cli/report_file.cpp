#include "cli/report_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/base/display_text.h"

namespace tallowmere {
namespace {

// The path is UTF-8: so read, it names the file on Windows too, whatever its
// letters (a plain string would be taken in the ANSI code page).
std::FILE* OpenUtf8(const std::string& path, const char* mode) {
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::strlen(mode));
  return ::_wfopen(name.c_str(), wideMode.c_str());
#else
  return std::fopen(name.c_str(), mode);
#endif
}

std::string Problem(const std::string& path, int error) {
  return "cannot write " + DisplayText(path) + ": " + std::strerror(error);
}

}  // namespace

std::string ReportFileProblem(const std::string& path) {
  errno = 0;
  std::FILE* file = OpenUtf8(path, "ab");
  if (file == nullptr) return Problem(path, errno != 0 ? errno : EACCES);
  std::fclose(file);
  return "";
}

bool WriteReportFile(const std::string& path, const std::function<void(ReportStream&)>& write,
                     std::FILE* err) {
  errno = 0;
  std::FILE* file = OpenUtf8(path, "wb");
  int error = errno;
  bool written = file != nullptr;
  if (written) {
    ReportStream stream(file);
    write(stream);
    written = !stream.Failed();
    error = stream.Error();
    // What the stream's buffer still holds goes out on closing, and may fail there.
    errno = 0;
    if (std::fclose(file) != 0 && written) {
      written = false;
      error = errno;
    }
  }
  if (written) return true;
  std::fprintf(err, "tallowmere-cli: %s\n", Problem(path, error != 0 ? error : EIO).c_str());
  return false;
}

}  // namespace tallowmere
