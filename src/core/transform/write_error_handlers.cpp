#include "core/transform/write_error_handlers.h"

#include "core/base/failure.h"
#include "core/base/procedure_boundaries.h"
#include "core/stage_api/stage_events.h"
#include "core/transform/code_formatter.h"
#include "core/transform/error_handler.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Room for the module and the handlers of a typical one, so the text grows
// without copying itself over and over.
std::size_t ExpectedSize(std::size_t textSize) { return textSize + textSize / 2; }

// Where each line the formatter wrote came from, through the handlers' map
// to the lines read before them.
LineMap Through(const LineMap& handlers, const LineMap& formatted) {
  LineMap map;
  map.reserve(formatted.size());
  for (const LineSpan& line : formatted) {
    map.push_back(line.Known() ? handlers.at(static_cast<std::size_t>(line.first)) : LineSpan{});
  }
  return map;
}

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
    const HandlerOutcome outcome =
        AddErrorHandler(rows_, name, fileName_, out, handler_, map_, first);
    if (outcome == HandlerOutcome::kForItsCallers && left_ != nullptr) {
      left_->push_back({std::string(fileName_), first + 1, name, std::string(ProcedureKind(line)),
                        kNoHandlerVerdict, false});
      left_->back().reason = kRaisesOrReadsErrors;
    }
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
                                const HandlerTemplate& handler, StageEvents& events, LineMap* map,
                                std::vector<Finding>* left) {
  LineSource lines(text);
  ErrorHandlerPass pass(lines, fileName, handler, map, left);
  std::string out;
  out.reserve(ExpectedSize(text.size()));
  while (pass.Next(out)) events.Progress(lines.Total(), lines.Done());
  return out;
}

// The formatter tells no progress of its own: the bar has been across once.
std::string InsertFormattedErrorHandlers(std::string_view text, std::string_view fileName,
                                         const HandlerTemplate& handler, StageEvents& events,
                                         LineMap* map, CodeLayout layout,
                                         std::vector<Finding>* left) {
  LineMap handlers;
  const std::string handled = InsertErrorHandlers(text, fileName, handler, events,
                                                  map != nullptr ? &handlers : nullptr, left);
  NoEvents quiet;
  LineMap formatted;
  try {
    std::string out =
        FormatText(handled, layout, quiet, map != nullptr ? &formatted : nullptr);
    if (map != nullptr) *map = Through(handlers, formatted);
    return out;
  } catch (const Failure&) {
    // A module the formatter cannot take (the formatting stage has said so)
    // keeps its handlers as they went in, as it keeps its own lines.
    if (map != nullptr) *map = std::move(handlers);
    return handled;
  }
}

std::string InsertErrorHandlers(std::string_view text, std::string_view fileName,
                                const HandlerTemplate& handler) {
  NoEvents events;
  return InsertErrorHandlers(text, fileName, handler, events);
}

}  // namespace tallowmere
