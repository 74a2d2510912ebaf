#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tallowmere {

// The declarations a user keeps by name, for those no comment can mark: a
// module shared with other projects, a file the user may not edit. One name
// a line, Name (in every module) or Module.Name (the module's file name
// without its extension), in any letter case; "#" begins a comment.
class KeepList {
 public:
  // The list a keep file's text gives, or nothing with error naming the
  // line that is no name.
  static std::optional<KeepList> Parse(std::string_view text, std::string& error);

  bool Empty() const { return names_.empty() && qualified_.empty(); }
  // Whether the list keeps the name declared in the module (its file name).
  bool Holds(std::string_view moduleFile, std::string_view name) const;

 private:
  std::set<std::string> names_;      // folded
  std::set<std::string> qualified_;  // folded "MODULE.NAME"
};

}  // namespace tallowmere
