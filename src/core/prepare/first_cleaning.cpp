#include "core/prepare/first_cleaning.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/base/case_fold.h"
#include "core/base/member_attribute.h"
#include "core/prepare/comment_removal.h"
#include "core/prepare/keep_annotation.h"
#include "core/prepare/line_verification.h"
#include "core/prepare/literal_scan.h"
#include "core/prepare/module_level.h"
#include "core/prepare/module_objects.h"
#include "core/prepare/object_names.h"
#include "core/project/line_source.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {
namespace {

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == line.npos; }

bool EndsContinued(std::string_view line) { return line.ends_with(" _"); }

bool EndsHeader(std::string_view line) {
  return line.starts_with("Attribute VB") || line.starts_with("Option Explicit");
}

// Which of a split declaration's lines declares the member an attribute
// line names ("Attribute sel.VB_VarHelpID = -1" names sel): the first line
// that holds the name as a word, in any letter case; the first line when
// none does.
std::size_t PartOfMember(const std::vector<std::string_view>& parts, std::string_view attribute) {
  attribute.remove_prefix(attribute.find("Attribute ") + 10);
  const std::string_view member = attribute.substr(0, attribute.find('.'));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    for (auto at = FindFolded(part, member); at != part.npos;
         at = FindFolded(part, member, at + 1)) {
      const std::size_t end = at + member.size();
      const bool before = at > 0 && IsWordChar(static_cast<unsigned char>(part[at - 1]));
      const bool after = end < part.size() && IsWordChar(static_cast<unsigned char>(part[end]));
      if (!before && !after) return i;
    }
  }
  return 0;
}

// The lines of a text the line verification split, without their breaks.
std::vector<std::string_view> LinesOfSplit(std::string_view text, std::string_view lineBreak) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(lineBreak, at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + lineBreak.size();
  }
  return lines;
}

// One pass over a module's lines.
class CleaningPass {
 public:
  CleaningPass(std::string_view text, const CleaningInput& input, StageEvents& events,
               RowTable& objects, LineMap* map)
      : input_(input),
        events_(events),
        objects_(objects),
        kind_(ModuleKind(input.fileName)),
        lines_(text),
        map_(map) {}

  std::string Run() {
    StartObjectNames(objects_, kind_);
    // Split declarations make the text a little longer than it was.
    const auto total = static_cast<std::size_t>(lines_.Total());
    clean_.reserve(total + total / 16);
    std::string line;
    while (!lines_.AtEnd()) {
      const auto first = static_cast<int>(lines_.LinesRead());
      line.assign(ReadLine());
      CleanLine(line);
      aboveIsKeep_ = IsKeepAnnotationLine(line);
      const LineSpan source{first, static_cast<int>(lines_.LinesRead()) - 1};
      if (!input_.lineBreak.empty() && line.find(input_.lineBreak) != line.npos) {
        WriteSplit(line, source);
      } else {
        Write(line, source);
      }
      events_.Progress(lines_.Total(), lines_.Done());
    }
    return std::move(clean_);
  }

 private:
  void Write(std::string_view text, LineSpan source) {
    if (map_ != nullptr) MapLines(text, source);
    clean_ += text;
    clean_ += input_.lineBreak;
  }

  // The IDE reads a member's attribute line ("Attribute sel.VB_VarHelpID =
  // -1") only directly under the member's line: the attribute lines that
  // follow a split declaration go right under the line of the name they
  // belong to (the first line when none holds it), not under the last.
  void WriteSplit(std::string_view text, LineSpan source) {
    const std::vector<std::string_view> parts = LinesOfSplit(text, input_.lineBreak);
    std::vector<std::vector<std::pair<std::string_view, int>>> attributes(parts.size());
    while (!lines_.AtEnd()) {
      LineSource ahead = lines_;
      const std::string_view next = ahead.ReadLine();
      if (!IsMemberAttribute(next)) break;
      const auto at = static_cast<int>(lines_.LinesRead());
      lines_ = ahead;
      CheckDone();
      attributes[PartOfMember(parts, next)].emplace_back(next, at);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Write(parts[i], source);
      for (const auto& [attribute, at] : attributes[i]) Write(attribute, {at, at});
    }
  }

  // The characters read are a 32-bit count.
  std::string_view ReadLine() {
    std::string_view line = lines_.ReadLine();
    CheckDone();
    return line;
  }

  void CheckDone() const {
    if (lines_.Done() > std::numeric_limits<std::int32_t>::max()) {
      throw MakeFailure(VbError::kOverflow);
    }
  }

  void CleanLine(std::string& line) {
    AddImplementsObject(objects_, line);
    if (kind_ == "CTL") AddUserControlName(objects_, line);
    if (inHeader_ && EndsHeader(line)) inHeader_ = false;
    // The header is VB's to write: a comment or a trailing blank taken from
    // it comes back with the next save.
    if (inHeader_) return CheckObject(objects_, line, events_);
    if (input_.removeComments) RemoveCommentWhole(line);
    if (!IsBlankLine(line)) CleanCodeLine(line);
  }

  // VB reads a comment that ends in " _" on over the next line, so the lines
  // it continues onto are comment too and leave with it; left behind, they
  // would stand as code of their own.
  void RemoveCommentWhole(std::string& line) {
    const bool continued = EndsContinued(line);
    if (RemoveComment(line) && continued) SkipContinuation();
  }

  // Reads the lines a continued line goes on over, as joining takes them.
  void SkipContinuation() {
    while (!lines_.AtEnd()) {
      std::string_view next = ReadLine();
      const std::size_t start = next.find_first_not_of(' ');
      if (start != next.npos) next.remove_prefix(start);
      // Joined to a line that ends in a blank, a lone "_" continues it too.
      if (next != "_" && !EndsContinued(next)) return;
    }
  }

  void CleanCodeLine(std::string& line) {
    JoinContinuedLines(line);
    if (moduleLevel_ && BeginsProcedure(line)) moduleLevel_ = false;
    if (moduleLevel_) AddWithEventsObject(objects_, line);
    const bool kept = aboveIsKeep_ || EndsWithKeepAnnotation(line);
    line = VerifyLine(line, moduleLevel_, input_.lineBreak, events_);
    if (kept) KeepEveryPart(line);
    if (moduleLevel_) AddSplitWithEventsObjects(line);
  }

  // A kept line split into several keeps every name it held: each part that
  // neither carries the annotation nor stands right under the annotation's
  // own line gets it at its end.
  void KeepEveryPart(std::string& text) const {
    const std::string_view lineBreak = input_.lineBreak;
    if (lineBreak.empty() || text.find(lineBreak) == text.npos) return;
    std::string kept;
    bool first = true;
    for (const std::string_view part : LinesOfSplit(text, lineBreak)) {
      if (!first) kept += lineBreak;
      if (!(first && aboveIsKeep_) && !EndsWithKeepAnnotation(part)) {
        // In front of a comment the part carries, which then follows it.
        const std::size_t comment = std::min(FindOutsideStrings(part, "'"), part.size());
        kept.append(part.substr(0, comment)).append(comment == part.size() ? " " : "");
        kept.append(kKeepAnnotation);
        if (comment < part.size()) kept.append(" ").append(part.substr(comment));
      } else {
        kept += part;
      }
      first = false;
    }
    text = std::move(kept);
  }

  // The lines taken in get no comment removal and no object search: their
  // comments stay.
  void JoinContinuedLines(std::string& line) {
    if (!EndsContinued(line)) return;
    line.pop_back();
    while (!lines_.AtEnd()) {
      std::string_view next = ReadLine();
      const std::size_t start = next.find_first_not_of(' ');
      if (start != next.npos) next.remove_prefix(start);
      line += next;
      if (!EndsContinued(line)) return;
      line.pop_back();
    }
  }

  // Every line written for the lines read, joined or split, came from them.
  void MapLines(std::string_view written, LineSpan source) {
    const std::string_view lineBreak = input_.lineBreak;
    map_->push_back(source);
    if (lineBreak.empty()) return;
    for (auto at = written.find(lineBreak); at != written.npos;
         at = written.find(lineBreak, at + lineBreak.size())) {
      map_->push_back(source);
    }
  }

  // A split declaration may name a further WithEvents variable on its own
  // line ("Private WithEvents a As A, WithEvents b As B").
  void AddSplitWithEventsObjects(std::string_view text) {
    const std::string_view lineBreak = input_.lineBreak;
    if (lineBreak.empty() || text.find("WithEvents ") == text.npos) return;
    for (std::size_t at = text.find(lineBreak); at != text.npos; at = text.find(lineBreak, at)) {
      at += lineBreak.size();
      const std::size_t end = text.find(lineBreak, at);
      AddWithEventsObject(objects_, text.substr(at, end == text.npos ? text.npos : end - at));
    }
  }

  const CleaningInput& input_;
  StageEvents& events_;
  RowTable& objects_;
  const std::string kind_;
  LineSource lines_;
  bool inHeader_ = true;
  bool moduleLevel_ = true;
  bool aboveIsKeep_ = false;  // the line before is a keep annotation alone
  std::string clean_;
  LineMap* map_;
};

}  // namespace

std::string FirstCleaningText(std::string_view text, const CleaningInput& input,
                              StageEvents& events, RowTable& objects, LineMap* map) {
  return CleaningPass(text, input, events, objects, map).Run();
}

}  // namespace tallowmere
