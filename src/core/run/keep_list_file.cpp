/*
 * Reads a keep list file and parses it. Every failure comes back as one message that starts with
 * the displayed path.
 */
#include "core/run/keep_list_file.h"

#include <utility>

#include "core/base/display_text.h"
#include "core/files/file_failure.h"
#include "core/files/file_system.h"

namespace tallowmere {

std::variant<KeepList, std::string> ReadKeepListFile(const std::string& path) {
  // The displayed form of the path is computed once and shared by all three messages.
  const std::string shown = DisplayText(path);
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const FileFailure& failure) {
    return "cannot read " + shown + ": " + failure.Cause();
  } catch (const Failure& failure) {
    return "cannot read " + shown + ": " + failure.Description();
  }
  std::string error;
  auto list = KeepList::Parse(text, error);
  // A parse error gets only the path prefix, because KeepList::Parse supplies the rest of the
  // text.
  if (!list) return shown + ": " + error;
  return std::move(*list);
}

}  // namespace tallowmere
