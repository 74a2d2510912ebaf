/*
 * Builds the line-by-line view of one module for the Review windows and puts finding notes beside
 * its lines. ReviewLines looks up the module's opening record, reads the user's file and the
 * working copy, and walks the shortest line edit between them, numbering each side as it goes.
 * NoteOf then matches findings to each line built, and FindingNote gives the text shown for one
 * finding.
 */
#include "core/run/review_lines.h"

#include <string_view>

#include "core/files/file_system.h"
#include "core/project/line_diff.h"
#include "core/project_run/project.h"
#include "core/run/take_back.h"

namespace tallowmere {
namespace {

// The note of the finding on the line, if any: a row still in the working
// copy by its line there, a removed one by its line in the user's file.
std::string NoteOf(const std::vector<Finding>& findings, const std::string& row,
                   const ReviewLine& line) {
  std::string note;
  for (const Finding& finding : findings) {
    if (finding.module != row) continue;
    // A finding with a working line is matched only by that line; one without one (its line was
    // removed) matches only a removed line with the same user line.
    const bool here = finding.workingLine > 0 ? finding.workingLine == line.workingLine
                                              : line.kind == ReviewLineKind::kRemoved &&
                                                    finding.originalLine == line.userLine;
    if (!here) continue;
    // Several findings on one line are joined with "; ".
    if (!note.empty()) note += "; ";
    note += FindingNote(finding);
  }
  return note;
}

}  // namespace

std::string FindingNote(const Finding& finding) {
  std::string note = finding.verdict + " " + finding.kind + " " + finding.name;
  if (!finding.reason.empty()) note += ": " + finding.reason;
  return note;
}

std::vector<ReviewLine> ReviewLines(Project& project, const std::vector<Finding>& findings,
                                    const std::string& row) {
  const FileRecords records = OpeningRecord(project);
  const FileRecord* record = RecordOf(records, row);
  // A row missing from the opening's record has no user's file to compare with, so nothing is
  // shown.
  if (record == nullptr) return {};
  std::string user;
  std::shared_ptr<const std::string> working;
  try {
    user = ReadWholeFile(UserFileOf(project, *record));
    working = project.files.Read(project.WorkingPath(row));
  } catch (const std::exception&) {
    return {};
  }
  const std::vector<std::string_view> a = LinesWithoutEnds(user);
  const std::vector<std::string_view> b = LinesWithoutEnds(*working);
  std::vector<ReviewLine> lines;
  std::size_t i = 0, j = 0;
  // i and j count the lines taken from each side: keep advances both, delete only i, insert only
  // j, so after the increment each is the 1-based line and i-1 or j-1 indexes its text. For a =
  // {x, y} and b = {x, z}, the steps keep, delete, insert give (1,1,"x"), (2,0,"y"), (0,2,"z").
  for (const EditStep step : ShortestLineEdit(a, b)) {
    ReviewLine line;
    if (step == EditStep::kKeep) {
      line = {ReviewLineKind::kSame, static_cast<int>(++i), static_cast<int>(++j),
              std::string(b[j - 1]), {}};
    } else if (step == EditStep::kDelete) {
      line = {ReviewLineKind::kRemoved, static_cast<int>(++i), 0, std::string(a[i - 1]), {}};
    } else {
      line = {ReviewLineKind::kAdded, 0, static_cast<int>(++j), std::string(b[j - 1]), {}};
    }
    line.finding = NoteOf(findings, row, line);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tallowmere
