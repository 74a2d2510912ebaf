#include "core/prepare/line_verification.h"

#include <array>

#include "core/base/code_page.h"
#include "core/prepare/declaration_types.h"
#include "core/prepare/literal_scan.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {
namespace {

constexpr auto npos = std::string_view::npos;

std::string Padded(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += ' ';
  out += text;
  out += ' ';
  return out;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != npos; }

// Replaces "Dim " wherever it stands as a word in the line's code; "ReDim "
// and names that end in Dim keep their spelling, so their uses still match
// the declaration. A string or a comment keeps its words: a procedure
// marked unused is a comment at the module's level, and its Dim lines
// turned Private in every later run.
void ReplaceDimWords(std::string& line) {
  static constexpr std::string_view kDim = "Dim ";
  static constexpr std::string_view kPrivate = "Private ";
  std::size_t at = FindOutsideStrings(line, kDim);
  while (at != std::string::npos && at < FindOutsideStrings(line, "'")) {
    if (at == 0 || !IsWordChar(static_cast<unsigned char>(line[at - 1]))) {
      line.replace(at, kDim.size(), kPrivate);
      at += kPrivate.size();
    } else {
      at += kDim.size();
    }
    at = FindOutsideStrings(line, kDim, at);
  }
}

// The position in padded of the first occurrence of entry with a blank on
// both sides, or npos.
std::size_t FindAsWord(std::string_view padded, std::string_view entry) {
  for (std::size_t at = padded.find(entry, 1); at != npos; at = padded.find(entry, at + 1)) {
    const std::size_t end = at + entry.size();
    if (padded[at - 1] == ' ' && end < padded.size() && padded[end] == ' ') return at;
  }
  return npos;
}

// Calls take(i) for each separator (the character, then a blank) that stands
// outside string literals and brackets and before the trailing comment, until
// take returns false.
template <class Take>
void ForEachSeparator(std::string_view line, char separator, Take&& take) {
  bool inString = false;
  int depth = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') inString = !inString;
    if (inString) continue;
    if (c == '\'') return;
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (c == separator && depth == 0 && line[i + 1] == ' ' && !take(i)) return;
  }
}

// Puts a line break and the keyword in place of each ", " that separates two
// declarations: not one inside a string literal, inside parentheses or in
// the trailing comment.
std::string SplitDeclarations(std::string_view line, std::string_view keyword,
                              std::string_view lineBreak) {
  std::string out;
  out.reserve(line.size() + 4 * (keyword.size() + lineBreak.size()));
  std::size_t copied = 0;
  ForEachSeparator(line, ',', [&](std::size_t comma) {
    out.append(line.substr(copied, comma - copied)).append(lineBreak).append(keyword);
    copied = comma + 2;
    return true;
  });
  out.append(line.substr(copied));
  return out;
}

// Whether the line padded with a blank on each side holds the word between
// two blanks, without making the padded copy.
bool PaddedContains(std::string_view line, std::string_view word) {
  for (std::size_t at = line.find(word); at != npos; at = line.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || line[at - 1] == ' ') && (end == line.size() || line[end] == ' ')) return true;
  }
  return false;
}

// The words that lead a declaration of variables or constants, and the
// words that make such a scope word lead a procedure or a block instead.
constexpr std::array<std::string_view, 5> kVariableKeywords = {"Private", "Public", "Static",
                                                               "Const", "Dim"};
constexpr std::array<std::string_view, 7> kNotVariables = {
    "Sub ", "Function ", "Property ", "Declare ", "Type ", "Enum ", "Event "};

std::string_view WithoutIndent(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  return start == npos ? std::string_view() : line.substr(start);
}

// Whether the line, past its indent, begins with a declaration of variables
// or constants.
bool LeadsVariableDeclaration(std::string_view line) {
  const std::string_view text = WithoutIndent(line);
  for (std::string_view keyword : kVariableKeywords) {
    if (!text.starts_with(keyword) || text.size() <= keyword.size() ||
        text[keyword.size()] != ' ') {
      continue;
    }
    const std::string_view rest = text.substr(keyword.size() + 1);
    for (std::string_view word : kNotVariables) {
      if (rest.starts_with(word)) return false;
    }
    return true;
  }
  return false;
}

// The longest keyword of the table that the line, past its indent, begins
// with; empty when it begins with none.
std::string_view LeadingKeyword(std::string_view line) {
  const std::string_view text = WithoutIndent(line);
  for (std::string_view entry : kDeclarationTypes) {
    if (text.starts_with(entry) && text.size() > entry.size() && text[entry.size()] == ' ') {
      return entry;
    }
  }
  return {};
}

// Where the statements that a colon joins to a declaration begin: the first
// ": " outside string literals and brackets and before the comment, with
// something after it; npos when there is none. A date literal's colons
// (#12:30#) and a named argument's ":=" have no blank after them.
std::size_t JoinedStatements(std::string_view line) {
  std::size_t colon = npos;
  ForEachSeparator(line, ':', [&](std::size_t at) {
    colon = at;
    return false;
  });
  if (colon == npos || line.find_first_not_of(' ', colon + 1) == npos) return npos;
  return colon;
}

std::string VerifiedText(std::string& line, bool moduleLevel, std::string_view lineBreak,
                         StageEvents& events);

// The statements a colon joins to a declaration go on a line of their own,
// at the declaration's indent: split with its names, they ended up behind
// the last name's keyword ("Dim x: MsgBox "Done", vbInformation" gave a line
// "Dim vbInformation"), and a declaration marked unused took them along into
// its comment.
std::string WithStatementsApart(std::string& line, std::size_t colon, bool moduleLevel,
                                std::string_view lineBreak, StageEvents& events) {
  std::string declaration = line.substr(0, colon);
  declaration.erase(declaration.find_last_not_of(' ') + 1);
  std::string statements = line.substr(0, line.size() - WithoutIndent(line).size());
  statements += line.substr(line.find_first_not_of(' ', colon + 1));
  std::string out = VerifiedText(declaration, moduleLevel, lineBreak, events);
  out += lineBreak;
  out += VerifiedText(statements, moduleLevel, lineBreak, events);
  return out;
}

// The steps of VerifyLine without its error box.
std::string VerifiedText(std::string& line, bool moduleLevel, std::string_view lineBreak,
                         StageEvents& events) {
  if (moduleLevel && PaddedContains(line, "Dim")) ReplaceDimWords(line);
  const bool leads = LeadsVariableDeclaration(line);
  if (!lineBreak.empty() && leads) {
    const std::size_t colon = JoinedStatements(line);
    if (colon != npos) return WithStatementsApart(line, colon, moduleLevel, lineBreak, events);
  }
  // Only a ", " of the padded line can separate two declarations (without
  // one, IsInProced forbids the split), and most lines have none: they need
  // no keyword search.
  if (line.find(", ") == npos && !line.ends_with(',')) return line;
  // A line that begins with its declaration is split at each comma between
  // its names, which SplitDeclarations tells from those in brackets, string
  // literals and the comment. Kept whole by the guesses of IsText and
  // IsInProced ("Dim a(1 To 5) As Long, b", "Const A = "x", B = "y""), the
  // row was judged by its first name alone and marked whole while a later
  // name was still in use.
  if (leads) return SplitDeclarations(line, std::string(LeadingKeyword(line)) + " ", lineBreak);
  const std::string padded = Padded(line);
  std::size_t pos = npos;
  const std::string_view* keyword = nullptr;
  for (const std::string_view& entry : kDeclarationTypes) {
    pos = FindAsWord(padded, entry);
    if (pos != npos) {
      keyword = &entry;
      break;
    }
  }
  if (keyword == nullptr) return line;
  // A keyword after an apostrophe lies in a comment.
  if (padded.find('\'') < pos) return line;
  if (IsText(padded, events) || IsInProced(padded)) return line;
  return SplitDeclarations(line, std::string(*keyword) + " ", lineBreak);
}

}  // namespace

std::string VerifyLine(std::string& line, bool moduleLevel, std::string_view lineBreak,
                       StageEvents& events) {
  std::string result = line;
  Attempt(events, "VerifyLine",
          [&] { result = VerifiedText(line, moduleLevel, lineBreak, events); });
  return result;
}

bool IsText(std::string_view s, StageEvents& events) {
  bool result = true;
  Attempt(events, "IsText", [&] {
    const std::string t = Padded(s);
    const std::size_t p = t.find(", ");
    if (p != npos) {
      const std::size_t q = t.find(" \"");
      if (q != npos && q < p) {
        const std::size_t r = t.find("\" ");
        if (r != npos && r > q) return;
      }
    }
    result = !Contains(t, "Dim ") && !Contains(t, "Const ") && !Contains(t, "Static ") &&
             !Contains(t, "Private ") && !Contains(t, "Public ");
  });
  return result;
}

bool IsInProced(std::string_view s) {
  const std::size_t p = s.find(", ");
  const std::size_t q = s.find('(');
  const std::size_t r = s.find(')');
  return p != npos && q != npos && q <= p && r != npos && r > q;
}

}  // namespace tallowmere
