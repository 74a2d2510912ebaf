#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/builtin_handlers.h"
#include "core/base/code_layout.h"
#include "core/project/line_map.h"
#include "core/project/line_source.h"
#include "core/stage_api/finding.h"

namespace tallowmere {

class StageEvents;

// Walks a module's lines, gathers each recognised procedure from its header
// line to its end line (or to the module's last line) and gives it the
// handler when it has none. Lines outside procedures are copied unchanged.
class ErrorHandlerPass {
 public:
  // When map is given, it gets for each line appended the line read it came
  // from (none for a handler line). When left is given, it gets a finding
  // for each procedure left without a handler because it uses Err or Erl,
  // at its header's line.
  ErrorHandlerPass(LineSource& lines, std::string_view fileName,
                   const HandlerTemplate& handler = BoxHandler(), LineMap* map = nullptr,
                   std::vector<Finding>* left = nullptr)
      : lines_(lines), fileName_(fileName), handler_(handler), map_(map), left_(left) {}

  // Appends the next line outside a procedure, or the next whole procedure,
  // followed by CR LF. False when the lines are used up.
  bool Next(std::string& out);
  // The rows of the procedure gathered last; they view the module's text.
  std::span<const std::string_view> Procedure() const { return rows_; }

 private:
  void Gather(std::string_view header);

  LineSource& lines_;
  std::string_view fileName_;
  const HandlerTemplate& handler_;
  LineMap* map_;
  std::vector<Finding>* left_;
  std::vector<std::string_view> rows_;
};

// The module's whole new text, ending with CR LF unless empty. Tells events
// the progress once per line outside a procedure and once per whole
// procedure; raises failure 6 for a procedure beyond 32767 rows. map and
// left as the pass takes them.
std::string InsertErrorHandlers(std::string_view text, std::string_view fileName,
                                const HandlerTemplate& handler, StageEvents& events,
                                LineMap* map = nullptr, std::vector<Finding>* left = nullptr);
std::string InsertErrorHandlers(std::string_view text, std::string_view fileName,
                                const HandlerTemplate& handler = BoxHandler());

// The same, in the formatter's layout: the module with its handlers
// formatted again, which the formatter then leaves as it is. A procedure's
// handler takes the indent of the procedure's body, like its own lines.
std::string InsertFormattedErrorHandlers(std::string_view text, std::string_view fileName,
                                         const HandlerTemplate& handler, StageEvents& events,
                                         LineMap* map = nullptr,
                                         CodeLayout layout = CodeLayout::kClassic,
                                         std::vector<Finding>* left = nullptr);

}  // namespace tallowmere
