#include "cli/report_stream.h"

#include <cerrno>

namespace tallowmere {

void ReportStream::Write(std::string_view text) {
  if (error_ != 0 || text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    error_ = errno != 0 ? errno : EIO;
  }
}

void WriteMembers(ReportStream& out, const nlohmann::ordered_json& object) {
  if (object.empty()) return;
  std::string text = object.dump();
  // "{...}" becomes ",...".
  text.front() = ',';
  text.pop_back();
  out.Write(text);
}

std::string JsonStringContent(const std::string& utf8) {
  std::string text = nlohmann::ordered_json(utf8).dump();
  return text.substr(1, text.size() - 2);
}

}  // namespace tallowmere
