#include "core/analysis/declared_names.h"

#include <array>

#include "core/prepare/object_names.h"

namespace tallowmere {
namespace {

// The words between the keyword and the name of procedure, type and constant
// declarations, each tried once in this order.
constexpr std::array<std::string_view, 10> kPrefixes = {
    "Sub ",          "Type ",         "Const ",    "Function ",    "Property Get ",
    "Property Set ", "Property Let ", "Property ", "Declare Sub ", "Declare Function ",
};

// Headings whose word after the scope would otherwise be taken for a name:
// an Enum's members, an Event raised elsewhere and a Static procedure are not
// declarations these analyses can judge.
constexpr std::array<std::string_view, 3> kNotJudged = {"Enum ", "Event ", "Static "};

constexpr std::string_view kWithEvents = "WithEvents ";

// The characters that end a name: blank, parameter list or bounds, comment,
// type suffixes; and a tab, "=" or ":" right after the name (a column of
// constants aligned with tabs, "Const A=1", "Dim i: For i = ..."), which
// otherwise became part of a name that no line uses, so the declaration was
// judged unused and removed.
constexpr std::string_view kNameEnd = " ('!%&#@$\t=:";

bool Before(std::string_view text, char c, std::size_t position) {
  const auto at = text.find(c);
  return at != std::string_view::npos && at < position;
}

// "Option Private Module" and its kind set a module's options: taken for a
// declaration of "Module", its row was marked or removed, which made the
// module's members visible to other projects.
bool IsOptionRow(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line.substr(first).starts_with("Option ");
}

Declaration Find(std::span<const std::string> objects, std::string_view line,
                 std::string_view keyword, SubMain subMain) {
  // Most lines do not hold the keyword at all: they need no padded copy.
  if (line.find(keyword) == std::string_view::npos) return {};
  if (IsOptionRow(line)) return {};
  std::string padded = " ";
  padded.append(line);
  padded.push_back(' ');
  std::string key = " ";
  key.append(keyword);
  key.push_back(' ');
  const auto at = padded.find(key);
  if (at == std::string::npos) return {};
  if (Before(padded, '\'', at) || Before(padded, '"', at)) return {};
  // Other lines that name Sub Main (Sub MainMenu_Click, a comment) stay
  // as they always were.
  const bool namesSubMain = padded.find("Sub Main") != std::string::npos;
  if (namesSubMain && subMain == SubMain::kStarts) return {};

  std::string_view rest = std::string_view(padded).substr(at + key.size());
  for (std::string_view prefix : kPrefixes) {
    if (rest.starts_with(prefix)) rest.remove_prefix(prefix.size());
  }
  if (rest.starts_with(kWithEvents)) rest.remove_prefix(kWithEvents.size());
  for (std::string_view word : kNotJudged) {
    if (rest.starts_with(word)) return {};
  }
  // The padded line ends in a blank, so a name end is always found.
  std::string name(rest.substr(0, rest.find_first_of(kNameEnd)));
  if (name.empty() || IsEvent(objects, name)) return {};
  if (namesSubMain && name != "Main") return {};
  return {std::move(name), at};
}

}  // namespace

Declaration FindDeclaration(std::span<const std::string> objects, std::string_view line,
                            std::string_view keyword, SubMain subMain) {
  return Find(objects, line, keyword, subMain);
}

std::string GetDecls(std::span<const std::string> objects, std::string_view line,
                     std::string_view keyword, SubMain subMain) {
  return Find(objects, line, keyword, subMain).name;
}

}  // namespace tallowmere
