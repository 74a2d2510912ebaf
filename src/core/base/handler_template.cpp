/*
 * Parses a user's error handler template into the text that goes above a procedure's own lines and
 * the text that goes below them. The text is split into lines, cut again at every {crlf}. Each
 * line is checked for unknown placeholders, the lines are sorted around the single {code} line,
 * and the shape is checked: an On Error GoTo above, and below it an Exit {kind} before the label
 * it jumps to. Each side becomes a piece of text and field parts, which AppendPiece fills with a
 * procedure's names. A problem carries the template line it was found on.
 */
#include "core/base/handler_template.h"

#include <array>
#include <optional>
#include <utility>

#include "core/base/byte_order_mark.h"

namespace tallowmere {
namespace {

// Every emitted line ends with CR LF, whatever break the template file used.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kCrlf = "{crlf}";
constexpr std::string_view kCode = "{code}";

struct Field {
  std::string_view placeholder;
  HandlerField field;
};
// {code} and {crlf} are left out here, because SplitLines cuts at {crlf} and SplitAtCode handles
// {code}.
constexpr std::array kFields = {Field{"{name}", HandlerField::kName},
                                Field{"{module}", HandlerField::kModule},
                                Field{"{kind}", HandlerField::kKind}};

// One line of the handler, with the line of the template text it came from.
struct TemplateLine {
  // Counts from 1; lines cut from one text line at {crlf} share its number.
  int number = 0;
  std::string_view text;
};

struct Sections {
  std::vector<TemplateLine> above;  // the lines above {code}
  std::vector<TemplateLine> below;
  // Stays 0 until a {code} line is seen, since text lines count from 1.
  int codeLine = 0;
};

using Problem = std::optional<TemplateProblem>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsPlaceholderChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

bool SameAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The line's code: up to its first apostrophe outside a string literal,
// without the blanks around it.
std::string_view Code(std::string_view line) {
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A doubled quote inside a literal toggles twice, so the state stays right; in MsgBox "it's"
    // the apostrophe is not a comment.
    if (line[i] == '"') inString = !inString;
    if (line[i] == '\'' && !inString) return Trim(line.substr(0, i));
  }
  return Trim(line);
}

std::vector<std::string_view> Words(std::string_view code) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < code.size()) {
    while (at < code.size() && IsBlank(code[at])) ++at;
    const std::size_t start = at;
    while (at < code.size() && !IsBlank(code[at])) ++at;
    if (at > start) words.push_back(code.substr(start, at - start));
  }
  return words;
}

// The text's lines, each cut again at every {crlf}.
std::vector<TemplateLine> SplitLines(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<TemplateLine> lines;
  int number = 0;
  while (!text.empty()) {
    ++number;
    // A line ends at CR, LF or CR LF. CR LF is consumed as one break, so it yields no empty line,
    // and a break at the very end starts no further line.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    if (text.starts_with(kLineBreak)) {
      text.remove_prefix(2);
    } else if (!text.empty()) {
      text.remove_prefix(1);
    }
    // Example: "{crlf}Exit {kind}" gives an empty line and then "Exit {kind}", both with the same
    // number; the empty line later becomes a bare CR LF.
    for (std::size_t cut = line.find(kCrlf); cut != std::string_view::npos; cut = line.find(kCrlf)) {
      lines.push_back({number, line.substr(0, cut)});
      line.remove_prefix(cut + kCrlf.size());
    }
    lines.push_back({number, line});
  }
  return lines;
}

Problem UnknownPlaceholder(const TemplateLine& line) {
  const std::string_view text = line.text;
  for (std::size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    // Only a word in braces can be meant as a placeholder: a GUID or "{0}"
    // in a string is text.
    if (open + 1 >= text.size() || !IsAsciiLetter(text[open + 1])) continue;
    std::size_t end = open + 1;
    while (end < text.size() && IsPlaceholderChar(text[end])) ++end;
    // A brace word not closed by '}' right after its word characters is also treated as text.
    if (end >= text.size() || text[end] != '}') continue;
    const std::string_view placeholder = text.substr(open, end + 1 - open);
    // Names compare in exact case, so {Name} is reported as unknown.
    bool known = placeholder == kCode;
    for (const Field& field : kFields) known = known || placeholder == field.placeholder;
    if (!known) {
      return TemplateProblem{line.number, "unknown placeholder " + std::string(placeholder) +
                                              "; a handler template knows {name}, {module}, "
                                              "{kind}, {code} and {crlf}"};
    }
  }
  return std::nullopt;
}

Problem SplitAtCode(const std::vector<TemplateLine>& lines, Sections& sections) {
  for (const TemplateLine& line : lines) {
    if (const Problem problem = UnknownPlaceholder(line)) return problem;
    // Lines go above until {code} is seen and below after it; the {code} line may have blanks
    // around it but nothing else.
    if (line.text.find(kCode) == std::string_view::npos) {
      (sections.codeLine == 0 ? sections.above : sections.below).push_back(line);
    } else if (Trim(line.text) != kCode) {
      return TemplateProblem{line.number, "{code} stands on a line of its own"};
    } else if (sections.codeLine != 0) {
      return TemplateProblem{line.number, "a second {code} line; the procedure's lines go in once"};
    } else {
      sections.codeLine = line.number;
    }
  }
  if (sections.codeLine != 0) return std::nullopt;
  // Number 0 makes TemplateProblemMessage print no line for this problem.
  return TemplateProblem{0, "the handler template has no {code} line to say where the "
                            "procedure's own lines go"};
}

// The label an On Error GoTo (or On Local Error GoTo) line goes to.
std::optional<std::string_view> GoToTarget(std::string_view line) {
  std::vector<std::string_view> words = Words(Code(line));
  // On Local Error GoTo X has five words; dropping Local leaves the four words of On Error GoTo X.
  if (words.size() == 5 && SameAnyCase(words[1], "Local")) words.erase(words.begin() + 1);
  if (words.size() != 4 || !SameAnyCase(words[0], "On") || !SameAnyCase(words[1], "Error") ||
      !SameAnyCase(words[2], "GoTo")) {
    return std::nullopt;
  }
  return words[3];
}

bool IsLabel(std::string_view line, std::string_view target) {
  const std::string_view code = Code(line);
  // The code must be the target directly followed by a colon. Both are compared as template text
  // with placeholders unexpanded, so the target {name}_Error matches the line {name}_Error:.
  return code.size() == target.size() + 1 && code.back() == ':' &&
         SameAnyCase(code.substr(0, target.size()), target);
}

bool IsExitLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(Code(line));
  // Exit may be in any case, but {kind} must be written exactly.
  return words.size() == 2 && SameAnyCase(words[0], "Exit") && words[1] == "{kind}";
}

// The handler's shape: a jump to a label that stands below the procedure's
// lines, behind an exit that keeps a procedure that ends well out of it.
Problem CheckShape(const Sections& sections) {
  std::optional<std::string_view> target;
  const TemplateLine* onError = nullptr;
  for (const TemplateLine& line : sections.above) {
    // Only the first On Error GoTo above {code} is checked.
    if ((target = GoToTarget(line.text))) {
      onError = &line;
      break;
    }
  }
  if (onError == nullptr) {
    return TemplateProblem{sections.codeLine, "no On Error GoTo line above {code}"};
  }
  bool exited = false;
  for (const TemplateLine& line : sections.below) {
    // Only the first matching label is judged, so an Exit placed after it does not count.
    if (IsLabel(line.text, *target)) {
      if (exited) return std::nullopt;
      return TemplateProblem{line.number, "no Exit {kind} line between {code} and the label " +
                                              std::string(*target) +
                                              ":, so a procedure that ends well would run "
                                              "into its handler"};
    }
    exited = exited || IsExitLine(line.text);
  }
  // Reached when no line below {code} is the target's label.
  return TemplateProblem{onError->number, "On Error GoTo " + std::string(*target) +
                                              " has no label: no line " + std::string(*target) +
                                              ": below {code}"};
}

void AppendText(std::string_view text, HandlerPiece& piece) {
  if (text.empty()) return;
  // Neighbouring text is merged, so a piece never holds two text parts in a row; empty text adds
  // nothing.
  if (!piece.empty() && piece.back().field == HandlerField::kText) {
    piece.back().text.append(text);
  } else {
    piece.push_back({HandlerField::kText, std::string(text)});
  }
}

// The lines as parts, each line followed by CR LF.
HandlerPiece MakePiece(const std::vector<TemplateLine>& lines) {
  // Example: "{name}_Error:" gives a kName part, then the text "_Error:" followed by CR LF.
  HandlerPiece piece;
  for (const TemplateLine& line : lines) {
    std::string_view text = line.text;
    while (!text.empty()) {
      // Finds the earliest of the three fields in the rest of the line. With none, nearest stays
      // npos and substr takes the whole rest as text.
      std::size_t nearest = std::string_view::npos;
      const Field* found = nullptr;
      for (const Field& field : kFields) {
        const std::size_t at = text.find(field.placeholder);
        if (at < nearest) {
          nearest = at;
          found = &field;
        }
      }
      AppendText(text.substr(0, nearest), piece);
      if (found == nullptr) break;
      piece.push_back({found->field, {}});
      text.remove_prefix(nearest + found->placeholder.size());
    }
    AppendText(kLineBreak, piece);
  }
  return piece;
}

}  // namespace

void AppendPiece(const HandlerPiece& piece, const HandlerNames& names, std::string& out) {
  // Appends to out without clearing it, so the above piece, a procedure's lines and the below
  // piece can be written one after another.
  for (const HandlerPart& part : piece) {
    switch (part.field) {
      case HandlerField::kText: out.append(part.text); break;
      case HandlerField::kName: out.append(names.name); break;
      case HandlerField::kModule: out.append(names.module); break;
      case HandlerField::kKind: out.append(names.kind); break;
    }
  }
}

std::variant<HandlerTemplate, TemplateProblem> ParseHandlerTemplate(std::string_view text) {
  Sections sections;
  Problem problem = SplitAtCode(SplitLines(text), sections);
  // The shape is checked only when splitting found no problem, and the first problem found is the
  // one returned.
  if (!problem) problem = CheckShape(sections);
  if (problem) return *std::move(problem);
  return HandlerTemplate{MakePiece(sections.above), MakePiece(sections.below)};
}

std::string TemplateProblemMessage(std::string_view path, const TemplateProblem& problem) {
  std::string message(path);
  if (problem.line > 0) message.append(":").append(std::to_string(problem.line));
  return message.append(": ").append(problem.text);
}

}  // namespace tallowmere
