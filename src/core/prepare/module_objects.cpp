/*
 * Builds a module's table of object names. ModuleKind derives the kind from the file name.
 * StartObjectNames must come first, since it empties the table and adds the kind's own object. The
 * Add functions then append names taken from Implements and UserControl lines, with no check for
 * an entry already present.
 */
#include "core/prepare/module_objects.h"

#include <array>

#include "core/base/code_page.h"
#include "core/base/failure.h"
#include "core/prepare/get_word_at.h"

namespace tallowmere {
namespace {

struct KindObject {
  std::string_view kind;
  const char* object;
};

constexpr std::array<KindObject, 5> kKindObjects = {{
    {"CLS", "Class"},
    {"FRM", "Form"},
    {"CTL", "UserControl"},
    {"PAG", "PropertyPage"},
    {"DOB", "UserDocument"},
}};

}  // namespace

std::string ModuleKind(std::string_view fileName) {
  // A name shorter than three characters is upper-cased whole: "ab" gives "AB".
  return UpperCase(fileName.substr(fileName.size() < 3 ? 0 : fileName.size() - 3));
}

void StartObjectNames(RowTable& objects, std::string_view kind) {
  objects.Clear();
  for (const KindObject& entry : kKindObjects) {
    // A kind outside the table adds nothing and leaves objects empty.
    if (entry.kind == kind) objects.Append(entry.object);
  }
}

void AddImplementsObject(RowTable& objects, std::string_view line) {
  static constexpr std::string_view kImplements = "Implements ";
  const std::size_t at = line.find(kImplements);
  if (at == std::string_view::npos) return;
  // GetWordAt counts from 1, so at + 1 + the keyword's length is the first character after
  // "Implements ".
  std::string name = GetWordAt(line, static_cast<std::int32_t>(at + 1 + kImplements.size()));
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(0, dot + 1);
  objects.Append(std::move(name));
}

void AddUserControlName(RowTable& objects, std::string_view line) {
  static constexpr std::string_view kUserControl = "Begin VB.UserControl ";
  if (line.find(kUserControl) == std::string_view::npos) return;
  // The name is taken one character short; the bare keyword line leaves
  // nothing to take and fails the pass.
  if (line.size() < 22) throw MakeFailure(VbError::kInvalidCall);
  // The keyword is 21 characters long and the name is read from the line's start: "Begin
  // VB.UserControl ucBox " gives "ucBox", with its last character, the trailing blank, left off.
  objects.Append(std::string(line.substr(21, line.size() - 22)));
}

}  // namespace tallowmere
