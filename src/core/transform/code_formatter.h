#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/code_layout.h"
#include "core/project/line_map.h"

namespace tallowmere {

class StageEvents;

// Re-indents a module's text by the fixed table of line-start keywords, one
// line at a time. The state runs from line to line, so one object formats
// one module, from its first line to its last.
class CodeFormatter {
 public:
  CodeFormatter() = default;
  // Notes in map, for each line written, the line read it came from (none
  // for an empty line it puts around a line).
  explicit CodeFormatter(LineMap* map) : map_(map) {}

  // Appends to out what is written for one line as read (nothing for a blank
  // line), each written line followed by CR LF. Returns the length the
  // progress count takes for the line: the written line's, with the indent
  // and any empty line put around it, for a formatted line; the line as
  // read's otherwise. An indent beyond 16 bits is failure 6.
  std::size_t Add(std::string_view line, std::string& out);

 private:
  std::size_t AddMemberAttribute(std::string_view line, std::string& out);
  void ApplyRules(std::string_view line);
  void OpenProcedure(std::string_view line);
  void CloseProcedure();
  void ModuleLine(std::string_view line);
  void BodyLine(std::string_view line);
  void CloseBody();
  void SetApart();
  void Declaration();
  void OpenBlock();
  void CloseBlock();
  void FirstStatement(std::string_view line);
  std::size_t Write(std::string_view line, std::string& out);
  void Mapped(LineSpan from) {
    if (map_ != nullptr) map_->push_back(from);
  }

  // Where the line stands: its rules and its indent depend on it.
  enum class Scope { kModule, kProcedure, kTypeBody, kEnumBody };

  bool passThrough_ = true;
  Scope scope_ = Scope::kModule;
  std::int16_t lineIndent_ = 0;
  std::int16_t nextIndent_ = 0;
  bool separated_ = false;
  bool blankBefore_ = false;
  bool blankAfter_ = false;
  // The text so far ends with the empty line put after the last written line.
  bool endsWithBlankAfter_ = false;
  LineMap* map_ = nullptr;
  int line_ = -1;  // the line read last, from 0
};

// The module's whole new text, ending with CR LF unless empty. Tells events
// the progress after each line, counted by the lines as written, so the bar
// may reach its end before the last line; raises failure 6 for an indent
// beyond 16 bits or a count beyond the reader's 32 bits.
// When map is given, it gets for each line written the line read it came
// from.
std::string FormatText(std::string_view text, StageEvents& events, LineMap* map = nullptr);
std::string FormatText(std::string_view text);
// The same in the layout chosen.
std::string FormatText(std::string_view text, CodeLayout layout, StageEvents& events,
                       LineMap* map = nullptr);

}  // namespace tallowmere
