#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tallowmere {

// Where a report goes while it is made: the JSON and SARIF reports are
// written finding by finding, so that no document of all the findings is
// held in memory. Remembers the first failed write (and the system's cause)
// and writes nothing after it.
class ReportStream {
 public:
  explicit ReportStream(std::FILE* file) : file_(file) {}

  void Write(std::string_view text);

  bool Failed() const { return error_ != 0; }
  // The errno of the first failed write, 0 when none failed.
  int Error() const { return error_; }

 private:
  std::FILE* file_;
  int error_ = 0;
};

// The members of a JSON object as its compact dump() writes them, each after
// a comma: ',"a":1,"b":2' for {"a":1,"b":2}, nothing for {}. Written inside
// an object whose dump left out its closing brace, they continue it.
void WriteMembers(ReportStream& out, const nlohmann::ordered_json& object);

// A text as it stands between the quotes of a JSON string, escaped as dump()
// escapes it. Pieces of valid UTF-8 escaped one at a time give the bytes of
// the whole escaped at once.
std::string JsonStringContent(const std::string& utf8);
void AppendJsonStringContent(std::string& out, std::string_view utf8);
// The text as a JSON string, in quotes, as dump() writes it.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace tallowmere
