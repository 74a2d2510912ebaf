#include "core/transform/code_formatter.h"

#include <array>

#include "core/base/failure.h"
#include "core/base/member_attribute.h"
#include "core/project/line_source.h"
#include "core/stage_api/stage_events.h"
#include "core/transform/line_kinds.h"
#include "core/transform/structured_formatter.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::int16_t kStep = 4;

constexpr std::array<std::string_view, 2> kDeclareLines = {"Private Declare ", "Public Declare "};
constexpr std::array<std::string_view, 6> kDeclarations = {
    "Dim ", "Static ", "Private ", "Public ", "Option ", "Attribute VB_",
};

bool Contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

std::int16_t Shifted(std::int16_t indent, int by) {
  const int shifted = indent + by;
  if (shifted < INT16_MIN || shifted > INT16_MAX) throw MakeFailure(VbError::kOverflow);
  return static_cast<std::int16_t>(shifted);
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::size_t CodeFormatter::Add(std::string_view line, std::string& out) {
  ++line_;
  if (passThrough_ && line.starts_with("Attribute VB")) passThrough_ = false;
  // The designer's lines are VB's to write: a blank line or a trailing
  // blank taken away there comes back with the next save.
  if (passThrough_) {
    Mapped({line_, line_});
    out.append(line);
    out.append(kLineBreak);
    return line.size();
  }
  if (IsBlank(line)) return line.size();
  line.remove_prefix(line.find_first_not_of(' '));
  if (IsMemberAttribute(line)) return AddMemberAttribute(line, out);
  ApplyRules(line);
  return Write(line, out);
}

// A member's attribute line must stay right under its declaration, so it
// goes in front of an empty line the rules put after that declaration, and
// leaves every indent and flag as the declaration left them.
std::size_t CodeFormatter::AddMemberAttribute(std::string_view line, std::string& out) {
  if (endsWithBlankAfter_) {
    out.insert(out.size() - kLineBreak.size(), line);
    out.insert(out.size() - kLineBreak.size(), kLineBreak);
    if (map_ != nullptr) map_->insert(map_->end() - 1, LineSpan{line_, line_});
  } else {
    Mapped({line_, line_});
    out.append(line);
    out.append(kLineBreak);
  }
  return line.size();
}

void CodeFormatter::ApplyRules(std::string_view line) {
  if (scope_ == Scope::kTypeBody || scope_ == Scope::kEnumBody) return BodyLine(line);
  // A compiler directive (#If, #Else, #End If, #Const) takes the indent of
  // the code around it and opens or closes nothing: #If opened a level that
  // #End If never closed, and every conditional block pushed the rest of its
  // procedure one level deeper.
  if (line.front() == '#') return;
  if (IsProcedureHeader(line)) return OpenProcedure(line);
  // A comment goes to column 1 but keeps the indent of the code around it;
  // the later tests still see it, so a commented-out If line opens a block.
  if (line.front() == '\'') {
    lineIndent_ = 0;
    separated_ = true;
  }
  if (IsProcedureEnd(line)) return CloseProcedure();
  // These stand only outside procedures: the procedure above lacks its end.
  if (IsTypeOpener(line) || IsEnumOpener(line) || BeginsWithAny(line, kDeclareLines)) {
    scope_ = Scope::kModule;
  }
  if (scope_ == Scope::kModule) return ModuleLine(line);
  if (BeginsWithAny(line, kDeclarations)) return Declaration();
  // VB takes a line label only in column 1, and its editor moves it there.
  if (IsLineLabel(line)) lineIndent_ = 0;
  // A block If is a Then line too, so the Then-line test covers it; an
  // ElseIf continues the block its If opened.
  if (IsBlockOpener(line) || (!line.starts_with("ElseIf ") && IsThenLine(line))) {
    return OpenBlock();
  }
  if (IsBlockCloser(line)) return CloseBlock();
  if (!separated_) FirstStatement(line);
}

// Outside procedures every line stands in column 1, and no word there opens
// or closes a block of code: only a Type's fields and an Enum's members are
// indented.
void CodeFormatter::ModuleLine(std::string_view line) {
  lineIndent_ = 0;
  nextIndent_ = 0;
  if (line.front() == '\'') return;
  if (IsTypeOpener(line) || IsEnumOpener(line)) {
    scope_ = IsTypeOpener(line) ? Scope::kTypeBody : Scope::kEnumBody;
    nextIndent_ = kStep;
    return SetApart();
  }
  if (BeginsWithAny(line, kDeclareLines)) return SetApart();
  if (BeginsWithWord(line, "End Type") || BeginsWithWord(line, "End Enum")) return CloseBody();
  if (BeginsWithAny(line, kDeclarations)) return Declaration();
  if (!separated_) FirstStatement(line);
}

// A field named Next or Type is a field: inside a Type or an Enum only its
// End line means anything.
void CodeFormatter::BodyLine(std::string_view line) {
  const std::string_view end = scope_ == Scope::kTypeBody ? "End Type" : "End Enum";
  if (BeginsWithWord(line, end)) return CloseBody();
  if (IsProcedureHeader(line)) {
    scope_ = Scope::kModule;
    return ApplyRules(line);
  }
  lineIndent_ = line.front() == '\'' ? 0 : kStep;
}

void CodeFormatter::CloseBody() {
  scope_ = Scope::kModule;
  lineIndent_ = 0;
  nextIndent_ = 0;
  blankAfter_ = true;
  separated_ = true;
}

// A header continued with " _" gets no empty line, which would fall inside
// the continued statement.
void CodeFormatter::OpenProcedure(std::string_view line) {
  scope_ = Scope::kProcedure;
  lineIndent_ = 0;
  nextIndent_ = kStep;
  blankAfter_ = !Contains(line, " _");
  separated_ = true;
}

void CodeFormatter::CloseProcedure() {
  scope_ = Scope::kModule;
  lineIndent_ = 0;
  nextIndent_ = 0;
  blankBefore_ = true;
}

// A declaration block (a Declare line, a Type, an Enum) after a run of
// declarations gets an empty line before it.
void CodeFormatter::SetApart() {
  if (!separated_) blankBefore_ = true;
  separated_ = true;
}

void CodeFormatter::Declaration() {
  lineIndent_ = 0;
  if (scope_ == Scope::kProcedure) nextIndent_ = kStep;
  separated_ = false;
}

void CodeFormatter::OpenBlock() {
  nextIndent_ = Shifted(lineIndent_, kStep);
  if (!separated_) blankBefore_ = true;
  separated_ = true;
}

// No lower bound: a closer without its opener pushes the indent below 0,
// and the lines stay in column 1 until openers bring it back.
void CodeFormatter::CloseBlock() {
  lineIndent_ = Shifted(lineIndent_, -kStep);
  nextIndent_ = lineIndent_;
}

// The first statement after a run of declarations is set apart by an empty
// line, unless it is continued with " _": then the next line is tried again.
void CodeFormatter::FirstStatement(std::string_view line) {
  if (Contains(line, " _")) return;
  blankAfter_ = true;
  separated_ = true;
}

std::size_t CodeFormatter::Write(std::string_view line, std::string& out) {
  const std::size_t start = out.size();
  if (blankBefore_) {
    out.append(kLineBreak);
    Mapped({});
  }
  if (lineIndent_ > 0) out.append(static_cast<std::size_t>(lineIndent_), ' ');
  out.append(line);
  Mapped({line_, line_});
  if (blankAfter_) {
    out.append(kLineBreak);
    Mapped({});
  }
  const std::size_t written = out.size() - start;
  out.append(kLineBreak);
  endsWithBlankAfter_ = blankAfter_;
  blankBefore_ = false;
  blankAfter_ = false;
  lineIndent_ = nextIndent_;
  return written;
}

namespace {

template <typename Formatter>
std::string FormatWith(std::string_view text, StageEvents& events, LineMap* map) {
  LineSource lines(text);
  Formatter formatter(map);
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  std::int64_t done = 0;
  while (!lines.AtEnd()) {
    done += static_cast<std::int64_t>(formatter.Add(lines.ReadLine(), out)) + 2;
    if (done > INT32_MAX) throw MakeFailure(VbError::kOverflow);
    events.Progress(lines.Total(), done);
  }
  return out;
}

}  // namespace

std::string FormatText(std::string_view text, StageEvents& events, LineMap* map) {
  return FormatWith<CodeFormatter>(text, events, map);
}

std::string FormatText(std::string_view text, CodeLayout layout, StageEvents& events,
                       LineMap* map) {
  if (layout == CodeLayout::kStructured) {
    return FormatWith<StructuredFormatter>(text, events, map);
  }
  return FormatWith<CodeFormatter>(text, events, map);
}

std::string FormatText(std::string_view text) {
  NoEvents events;
  return FormatText(text, events);
}

}  // namespace tallowmere
