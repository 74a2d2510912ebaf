#include "core/prepare/keep_annotation.h"

#include "core/base/case_fold.h"
#include "core/prepare/literal_scan.h"

namespace tallowmere {
namespace {

// The comment's words, blanks and tabs aside and in any letter case, are
// "tallowmere:keep", and whatever follows them begins with no letter or
// digit: "' tallowmere: keep (CallByName)" is one too.
bool IsKeepComment(std::string_view comment) {
  constexpr std::string_view kWords = "TALLOWMERE:KEEP";
  std::size_t matched = 0;
  for (char c : comment.substr(1)) {
    if (c == ' ' || c == '\t') continue;
    if (matched == kWords.size()) return !IsWordChar(static_cast<unsigned char>(c));
    if (FoldCase(c) != kWords[matched]) return false;
    ++matched;
  }
  return matched == kWords.size();
}

}  // namespace

bool EndsWithKeepAnnotation(std::string_view line) {
  const std::size_t comment = FindOutsideStrings(line, "'");
  return comment != std::string_view::npos && IsKeepComment(line.substr(comment));
}

bool IsKeepAnnotationLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '\'' &&
         IsKeepComment(line.substr(first));
}

}  // namespace tallowmere
