/*
 * Computes each line's indent from a running picture of the module: a scope (module, procedure, or
 * inside a Type or Enum) and a stack of the blocks open in the current procedure. Add strips the
 * line's own blanks and asks Level for a depth in steps of kStep. Write then appends the line with
 * CR LF. Level hands procedure bodies to ProcedureLevel, which pushes openers and pops them
 * through Close. Procedure headers and ends clear the stack, so an unbalanced block never carries
 * into the next procedure. Lines must be fed in order.
 */
#include "core/transform/structured_formatter.h"

#include <algorithm>
#include <iterator>

#include "core/base/failure.h"
#include "core/base/member_attribute.h"
#include "core/transform/line_kinds.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr int kStep = 4;

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

std::size_t IndentOf(std::string_view line) {
  return std::min(line.find_first_not_of(' '), line.size());
}

// How many loops a Next closes: "Next j, i" closes two.
int NextCount(std::string_view line) {
  const std::size_t comment = line.find('\'');
  return 1 + static_cast<int>(std::count(line.begin(),
                                         line.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(comment, line.size())),
                                         ','));
}

}  // namespace

std::size_t StructuredFormatter::Add(std::string_view line, std::string& out) {
  ++line_;
  // Lines before the first "Attribute VB" line are copied with their own blanks; an indent of -1
  // also keeps them from counting as empty lines.
  if (passThrough_ && line.starts_with("Attribute VB")) passThrough_ = false;
  if (passThrough_) return Write(line, -1, out);
  if (IsBlank(line)) {
    // An empty line ends nothing, but a continued statement: VB reads none
    // inside one.
    continued_ = false;
    // A second empty line writes nothing, but it still returns its read length for the progress
    // count.
    if (emptyBefore_) return line.size();
    return Write({}, 0, out);
  }
  const std::size_t indent = IndentOf(line);
  line.remove_prefix(indent);
  int written = 0;
  if (continued_) {
    // A continuation keeps its offset from the statement's first line. A first line read at 2
    // blanks and written at 8 sets shift_ to 6, so a continuation read at 10 goes to 16, and never
    // below column 0.
    written = std::max(0, static_cast<int>(indent) + shift_);
  } else if (IsMemberAttribute(line)) {
    written = 0;
  } else {
    written = Level(line) * kStep;
    shift_ = written - static_cast<int>(indent);
  }
  continued_ = line.ends_with(" _");
  if (written > INT16_MAX) throw MakeFailure(VbError::kOverflow);
  return Write(line, written, out);
}

// The level of the line, in steps of 4 blanks, and the blocks after it.
int StructuredFormatter::Level(std::string_view line) {
  // A line in a Type or Enum body sits one step in. A procedure header there means the body was
  // never closed, so the module scope takes over and the header is read as usual.
  if (scope_ == Scope::kTypeBody || scope_ == Scope::kEnumBody) {
    const std::string_view end = scope_ == Scope::kTypeBody ? "End Type" : "End Enum";
    if (BeginsWithWord(line, end)) {
      scope_ = Scope::kModule;
      return 0;
    }
    if (!IsProcedureHeader(line)) return 1;
    scope_ = Scope::kModule;
  }
  if (IsProcedureHeader(line)) {
    scope_ = Scope::kProcedure;
    blocks_.clear();
    return 0;
  }
  if (IsProcedureEnd(line)) {
    scope_ = Scope::kModule;
    blocks_.clear();
    return 0;
  }
  // A Type or Enum opener inside a procedure means the procedure was left open, so it is handled
  // at module level.
  if (scope_ == Scope::kProcedure && (IsTypeOpener(line) || IsEnumOpener(line))) {
    scope_ = Scope::kModule;
  }
  return scope_ == Scope::kModule ? ModuleLevel(line) : ProcedureLevel(line);
}

int StructuredFormatter::ModuleLevel(std::string_view line) {
  if (IsTypeOpener(line)) scope_ = Scope::kTypeBody;
  if (IsEnumOpener(line)) scope_ = Scope::kEnumBody;
  return 0;
}

int StructuredFormatter::ProcedureLevel(std::string_view line) {
  if (IsLineLabel(line)) return 0;
  // A comment or a directive stands at the level of the code around it.
  if (line.front() == '\'' || line.front() == '#') return Inner();
  const int here = Inner();
  // The middle lines of a block stand at its level.
  const bool inIf = !blocks_.empty() && blocks_.back() == Block::kIf;
  const bool inSelect = !blocks_.empty() && blocks_.back() == Block::kSelect;
  if ((inIf && (BeginsWithWord(line, "Else") || line.starts_with("ElseIf "))) ||
      (inSelect && BeginsWithWord(line, "Case"))) {
    return here - 1;
  }
  if (BeginsWithWord(line, "End If")) return Close(Block::kIf);
  if (BeginsWithWord(line, "End Select")) return Close(Block::kSelect);
  if (BeginsWithWord(line, "End With")) return Close(Block::kWith);
  if (BeginsWithWord(line, "Next")) return Close(Block::kFor, NextCount(line));
  if (BeginsWithWord(line, "Loop")) return Close(Block::kDo);
  if (BeginsWithWord(line, "Wend")) return Close(Block::kWhile);
  // here was taken before the push, so an opener stands at the outer level and only the lines
  // after it go one step in.
  if (line.starts_with("Select Case")) {
    blocks_.push_back(Block::kSelect);
  } else if (line.starts_with("For ")) {
    blocks_.push_back(Block::kFor);
  } else if (line == "Do" || line.starts_with("Do ")) {
    blocks_.push_back(Block::kDo);
  } else if (line.starts_with("While ")) {
    blocks_.push_back(Block::kWhile);
  } else if (line.starts_with("With ")) {
    blocks_.push_back(Block::kWith);
  } else if (line.starts_with("If ") && IsThenLine(line)) {
    blocks_.push_back(Block::kIf);
  }
  return here;
}

// A closer goes back to the level of its block, closing any left open
// inside it; one without its block closes nothing.
int StructuredFormatter::Close(Block block, int count) {
  int level = Inner();
  for (; count > 0; --count) {
    // Searches from the innermost block outward and erases the match along with every block still
    // open inside it: with [If, For, For], "Next j, i" leaves [If] at level 2.
    const auto open = std::find(blocks_.rbegin(), blocks_.rend(), block);
    if (open == blocks_.rend()) break;
    blocks_.erase(std::next(open).base(), blocks_.end());
    level = Inner();
  }
  return level;
}

std::size_t StructuredFormatter::Write(std::string_view line, int indent, std::string& out) {
  const std::size_t start = out.size();
  if (indent > 0) out.append(static_cast<std::size_t>(indent), ' ');
  out.append(line);
  if (map_ != nullptr) map_->push_back({line_, line_});
  const std::size_t written = out.size() - start;
  out.append(kLineBreak);
  // Only an empty line the formatter wrote itself counts as empty; the returned length leaves out
  // CR LF.
  emptyBefore_ = indent >= 0 && line.empty();
  return written;
}

}  // namespace tallowmere
