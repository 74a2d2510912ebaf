#include "core/prepare/comment_removal.h"

#include "core/prepare/keep_annotation.h"
#include "core/prepare/literal_scan.h"

namespace tallowmere {

// A keep annotation is the user's word to the analyses, which read it after
// the comments went: it stays.
bool RemoveComment(std::string& line) {
  if (!line.empty() && line.front() == '\'') {
    if (IsKeepAnnotationLine(line)) return false;
    line.clear();
    return true;
  }
  const std::size_t at = FindOutsideStrings(line, " '");
  if (at == std::string::npos || EndsWithKeepAnnotation(line)) return false;
  // An apostrophe right before a quote is taken for part of a text the line
  // builds (a SQL literal and the like), so the line is kept whole.
  if (line.compare(at, 3, " '\"") == 0 || line.compare(at, 4, " ' \"") == 0) return false;
  line.resize(at);
  return true;
}

}  // namespace tallowmere
