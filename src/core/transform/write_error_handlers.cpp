#include "core/transform/write_error_handlers.h"

#include "core/base/failure.h"
#include "core/base/procedure_boundaries.h"
#include "core/stage_api/stage_events.h"
#include "core/transform/error_handler.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Room for the module and the handlers of a typical one, so the text grows
// without copying itself over and over.
std::size_t ExpectedSize(std::size_t textSize) { return textSize + textSize / 2; }

}  // namespace

bool ErrorHandlerPass::Next(std::string& out) {
  if (lines_.AtEnd()) return false;
  const int first = static_cast<int>(lines_.LinesRead());
  const std::string_view line = lines_.ReadLine();
  // Without a "(" a line is never a header; this spares most lines the test.
  const std::string name =
      line.find('(') == std::string_view::npos ? std::string() : ProcedureBegin(line);
  if (name.empty()) {
    out.append(line);
    if (map_ != nullptr) map_->push_back({first, first});
  } else {
    Gather(line);
    AddErrorHandler(rows_, name, fileName_, out, handler_, map_, first);
  }
  out.append(kLineBreak);
  return true;
}

// Like every table of procedure rows, this one holds at most 32767 rows: a
// longer procedure is an overflow.
void ErrorHandlerPass::Gather(std::string_view header) {
  rows_.clear();
  rows_.push_back(header);
  bool ended = false;
  while (!ended && !lines_.AtEnd()) {
    if (rows_.size() >= static_cast<std::size_t>(kMaxRows)) throw MakeFailure(VbError::kOverflow);
    rows_.push_back(lines_.ReadLine());
    ended = ProcedureEnd(rows_.back());
  }
}

std::string InsertErrorHandlers(std::string_view text, std::string_view fileName,
                                const HandlerTemplate& handler, StageEvents& events,
                                LineMap* map) {
  LineSource lines(text);
  ErrorHandlerPass pass(lines, fileName, handler, map);
  std::string out;
  out.reserve(ExpectedSize(text.size()));
  while (pass.Next(out)) events.Progress(lines.Total(), lines.Done());
  return out;
}

std::string InsertErrorHandlers(std::string_view text, std::string_view fileName,
                                const HandlerTemplate& handler) {
  NoEvents events;
  return InsertErrorHandlers(text, fileName, handler, events);
}

}  // namespace tallowmere
