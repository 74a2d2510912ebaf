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

namespace {

// The escape dump() writes for the byte (ensure_ascii off): the
// two-character escapes, \u00xx in lower-case hex for the other control
// characters; an empty view when the byte is written as it is. A text is
// valid UTF-8 by then (DisplayText), so no byte is refused.
std::string_view EscapeOf(unsigned char c, char (&room)[7]) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  if (c >= 0x20) return {};
  constexpr char kHex[] = "0123456789abcdef";
  room[0] = '\\';
  room[1] = 'u';
  room[2] = '0';
  room[3] = '0';
  room[4] = kHex[c >> 4];
  room[5] = kHex[c & 0xF];
  return {room, 6};
}

}  // namespace

void AppendJsonStringContent(std::string& out, std::string_view utf8) {
  char room[7];
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const std::string_view escape = EscapeOf(static_cast<unsigned char>(utf8[i]), room);
    if (escape.empty()) continue;
    out.append(utf8.substr(run, i - run));
    out.append(escape);
    run = i + 1;
  }
  out.append(utf8.substr(run));
}

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  AppendJsonStringContent(out, utf8);
  out += '"';
}

std::string JsonStringContent(const std::string& utf8) {
  std::string text;
  text.reserve(utf8.size());
  AppendJsonStringContent(text, utf8);
  return text;
}

}  // namespace tallowmere
