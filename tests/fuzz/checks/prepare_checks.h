#pragma once

// Invariants of the first cleaning and of the line verification.

#include <set>
#include <string>
#include <vector>
#include <string_view>

#include "core/prepare/declaration_types.h"
#include "core/prepare/first_cleaning.h"
#include "core/prepare/line_verification.h"
#include "core/prepare/module_objects.h"
#include "core/stage_api/stage_events.h"
#include "core/steps/first_cleaning_step.h"
#include "fuzz/checks/model.h"
#include "fuzz/checks/text_rows.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere::fuzz {

// The one failure the first cleaning raises on a small text: a user control's
// line that holds nothing but "Begin VB.UserControl ", whose name would have
// the length -1.
inline bool IsBareUserControlLine(const Failure& failure, std::string_view fileName,
                                  std::string_view text) {
  if (failure.Number() != static_cast<int>(VbError::kInvalidCall)) return false;
  if (ModuleKind(fileName) != "CTL") return false;
  for (const auto& line : ReadLines(text)) {
    if (line == "Begin VB.UserControl ") return true;
  }
  return false;
}

// The first cleaning's text and the module's objects, or false when it
// failed as it may.
inline bool CleanText(Model& m, const std::string& fileName, std::string_view text,
                      std::string& clean) {
  FrmTallowmere& w = m.w;
  testing::FormRun run(w);
  StepEvents events(run);
  try {
    clean = FirstCleaningText(text, CleaningInputOf(run, fileName), events, m.objects);
  } catch (const Failure& failure) {
    Require(IsBareUserControlLine(failure, fileName, text),
            [&] { return "the first cleaning failed: " + std::string(failure.what()); });
    return false;
  }
  RequireNoBoxes(w, "the first cleaning");
  return true;
}

// With comments kept, the first cleaning only joins, splits and renames
// keywords: every identifier word of the input is still there, at least as
// often. "Dim" may become "Private" at module level, and the "_" that
// continues a line goes when the lines are joined; splitting a declaration
// only adds words.
inline void CheckFirstCleaning(std::string_view input) {
  const std::string fileName = ModuleFileName(InputHash(input));
  {
    Model m;
    std::string clean;
    if (!CleanText(m, fileName, input, clean)) return;
    const auto before = CountWords(input);
    const auto after = CountWords(clean);
    for (const auto& entry : before) {
      const std::string& word = entry.first;
      if (word == "Dim" || word == "_") continue;
      const auto found = after.find(word);
      const int kept = found == after.end() ? 0 : found->second;
      Require(kept >= entry.second, [&] {
        return "the first cleaning of " + fileName + " lost the word [" + word + "] (" +
               std::to_string(entry.second) + " in, " + std::to_string(kept) +
               " out)\ninput:  " + Shown(input) + "\noutput: " + Shown(clean);
      });
    }
  }
  // Comment removal may cut anything after a comment, but must still finish
  // without a box.
  Model m;
  m.w.SetCheck(kRemoveComments, 1);
  std::string clean;
  CleanText(m, fileName, input, clean);
}

// Whether the pieces from k on, put back together, give line from pos on:
// each piece either a declaration led by a keyword of the table, put back
// behind ", " without it, or statements that a colon joined to a
// declaration, put back behind ":" and blanks without the line's indent.
inline bool Rejoins(const std::vector<std::string>& pieces, std::size_t k, std::string_view line,
                    std::size_t pos, std::string_view indent, std::set<std::size_t>& failed) {
  if (k == pieces.size()) return pos == line.size();
  if (failed.contains(k * (line.size() + 1) + pos)) return false;
  const std::string_view piece = pieces[k];
  const std::string_view rest = line.substr(pos);
  if (rest.starts_with(", ")) {
    for (std::string_view entry : kDeclarationTypes) {
      const std::string keyword = std::string(entry) + " ";
      if (!piece.starts_with(keyword)) continue;
      const std::string_view name = piece.substr(keyword.size());
      if (rest.substr(2).starts_with(name) &&
          Rejoins(pieces, k + 1, line, pos + 2 + name.size(), indent, failed)) {
        return true;
      }
    }
  }
  std::size_t at = rest.find_first_not_of(' ');
  if (at != rest.npos && rest[at] == ':' && piece.starts_with(indent)) {
    at = rest.find_first_not_of(' ', at + 1);
    const std::string_view statements = piece.substr(indent.size());
    if (at != rest.npos && rest.substr(at).starts_with(statements) &&
        Rejoins(pieces, k + 1, line, pos + at + statements.size(), indent, failed)) {
      return true;
    }
  }
  failed.insert(k * (line.size() + 1) + pos);
  return false;
}

// Whether result is line with each ", " between declarations replaced by a
// line break and a keyword of the table, and each colon that joins
// statements to a declaration by a line break and the line's indent.
inline bool IsSplitOf(std::string_view result, std::string_view line) {
  const auto pieces = JoinedRows(result, 1);
  if (pieces.size() == 1) return pieces.front() == line;
  if (!line.starts_with(pieces.front())) return false;
  const std::size_t code = line.find_first_not_of(" \t");
  const std::string_view indent = line.substr(0, code == line.npos ? line.size() : code);
  std::set<std::size_t> failed;
  return Rejoins(pieces, 1, line, pieces.front().size(), indent, failed);
}

// The line verification of every line of the input, in a procedure and at
// module level: the line comes back whole or split at ", " and at the colon
// after a declaration (nothing lost, nothing but keywords and indents
// added), and the caller's line changes only by "Dim" words turned into
// "Private" at module level.
inline void CheckVerifyLine(std::string_view input) {
  Model m;
  testing::FormRun run(m.w);
  StepEvents events(run);
  for (const std::string& line : ReadLines(input)) {
    for (bool moduleLevel : {false, true}) {
      std::string changed = line;
      const std::string result = VerifyLine(changed, moduleLevel, m.w.state.LineBreak, events);
      IsText(" " + line + " ", events);
      IsInProced(" " + line + " ");
      RequireNoBoxes(m.w, "the line verification");
      Require(moduleLevel || changed == line,
              [&] { return "VerifyLine changed a line inside a procedure: " + Shown(line); });
      auto before = CountWords(line);
      auto after = CountWords(changed);
      const int renamed = before["Dim"] - after["Dim"];
      Require(renamed >= 0 && after["Private"] - before["Private"] == renamed, [&] {
        return "VerifyLine changed more than Dim words: " + Shown(line) + " -> " + Shown(changed);
      });
      before.erase("Dim");
      before.erase("Private");
      after.erase("Dim");
      after.erase("Private");
      Require(before == after, [&] {
        return "VerifyLine changed the words of " + Shown(line) + " -> " + Shown(changed);
      });
      Require(IsSplitOf(result, changed), [&] {
        return "VerifyLine's result is no split of its line:\n" + Shown(changed) + "\n" +
               Shown(result);
      });
    }
  }
}

}  // namespace tallowmere::fuzz
