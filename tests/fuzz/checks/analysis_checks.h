#pragma once

// Invariants of the usage test, the declared names and the three analyses.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/declared_names.h"
#include "core/analysis/dim_analysis.h"
#include "core/analysis/marks.h"
#include "core/analysis/private_analysis.h"
#include "core/analysis/public_analysis.h"
#include "core/analysis/usage_index.h"
#include "core/analysis/usage_test.h"
#include "core/base/case_fold.h"
#include "core/prepare/literal_scan.h"
#include "core/steps/analysis_step.h"
#include "core/steps/public_step.h"
#include "fuzz/checks/model.h"
#include "fuzz/checks/prepare_checks.h"
#include "fuzz/checks/text_rows.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere::fuzz {

// The usage test is quadratic in a fuzzer's eyes: a few hundred lines and
// names say as much as all of them.
inline constexpr std::size_t kMaxLines = 256;
inline constexpr std::size_t kMaxNames = 64;

inline void CheckDeclaration(const Model& m, std::string_view line, std::string_view keyword) {
  const Declaration found = FindDeclaration(m.objects.Rows(), line, keyword);
  if (found.name.empty()) return;
  const auto what = [&] {
    return "GetDecls(" + Shown(line) + ", " + std::string(keyword) + ") = [" + Shown(found.name) +
           "]";
  };
  Require(line.substr(found.keywordAt, keyword.size()) == keyword,
          [&] { return what() + ": the keyword is not where it says"; });
  const auto comment = line.find_first_of("'\"");
  Require(comment == line.npos || comment > found.keywordAt,
          [&] { return what() + ": the keyword stands in a comment or text"; });
  Require(found.name.find_first_of(" ('!%&#@$") == std::string::npos,
          [&] { return what() + ": the name holds a character that ends names"; });
  Require(line.find(found.name, found.keywordAt + keyword.size()) != line.npos,
          [&] { return what() + ": the name does not follow the keyword"; });
}

// The word index offers every line that uses a name, and the uses counted
// through it and line by line agree; and a use is never an error handler's
// line or a name behind a comment's apostrophe.
inline void CheckUses(const UsageIndex& index, const std::vector<std::string>& lines,
                      const std::string& name) {
  const std::vector<int> candidates = index.Candidates(name);
  long long uses = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!IsVarTrue(line, name)) continue;
    ++uses;
    const auto what = [&] { return "IsVarTrue(" + Shown(line) + ", " + Shown(name) + ")"; };
    Require(std::binary_search(candidates.begin(), candidates.end(), static_cast<int>(i)),
            [&] { return what() + ", but the word index does not offer the line"; });
    // In any letter case, as VB reads names.
    const std::size_t at = FindFolded(line, name);
    Require(at != line.npos, [&] { return what() + " without the name in the line"; });
    Require(!IsErrorHandlerLine(line), [&] { return what() + " on an error handler's line"; });
    const std::size_t comment = FindOutsideStrings(line, "'");
    Require(comment == line.npos || comment > at,
            [&] { return what() + " with the name behind a comment's apostrophe"; });
  }
  Require(index.CountUses(name) == uses, [&] {
    return "the word index counts " + std::to_string(index.CountUses(name)) + " uses of [" +
           Shown(name) + "], the lines " + std::to_string(uses);
  });
}

inline void CheckUsageTest(std::string_view input) {
  Model m;
  const std::string fileName = ModuleFileName(InputHash(input));
  std::string clean;
  CleanText(m, fileName, input, clean);  // gives the objects as a run would
  std::vector<std::string> lines = ReadLines(input);
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);

  std::vector<std::string> names;
  auto addName = [&](std::string name) {
    if (names.size() < kMaxNames && std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(std::move(name));
    }
  };
  for (const std::string& line : lines) {
    for (std::string_view keyword : {"Dim", "Private", "Public", "Static"}) {
      CheckDeclaration(m, line, keyword);
      std::string name = GetDecls(m.objects.Rows(), line, keyword);
      if (!name.empty()) addName(std::move(name));
    }
  }
  for (const auto& [word, count] : CountWords(input)) addName(word);
  RequireNoBoxes(m.w, "GetDecls");

  const UsageIndex index(std::vector<std::string_view>(lines.begin(), lines.end()));
  for (const std::string& name : names) CheckUses(index, lines, name);
}

enum class Analysis { kDim, kPrivate, kPublic };

// One analysis over a module's text; raises a violation when it failed.
inline std::string Analyse(Model& m, Analysis analysis, std::string_view text,
                           const std::string& fileName) {
  FrmTallowmere& w = m.w;
  switch (analysis) {
    case Analysis::kDim: {
      testing::FormRun run(w);
      StepEvents events(run);
      return SearchDimText(text, AnalysisInputOf(run, fileName, m.objects.Rows()), events).text;
    }
    case Analysis::kPrivate: {
      testing::FormRun run(w);
      StepEvents events(run);
      auto result =
          SearchPrivateText(text, AnalysisInputOf(run, fileName, m.objects.Rows()), events);
      Require(result.has_value(), "the Private scan failed");
      return result->text;
    }
    case Analysis::kPublic: {
      testing::FormRun run(w);
      StepEvents events(run);
      WorkingFolderModules others(run, fileName);
      auto result =
          SearchPublicText(text, AnalysisInputOf(run, fileName, m.objects.Rows()), others, events);
      Require(result.has_value(), "the Public scan failed");
      return result->text;
    }
  }
  return {};
}

// The rows of an analysis's text: the Dim and Public analyses end every row
// with a line break, the Private analysis all but the last.
inline std::vector<std::string> AnalysedRows(Analysis analysis, std::string_view text,
                                             std::size_t rowCount) {
  return analysis == Analysis::kPrivate ? JoinedRows(text, rowCount) : WrittenRows(text);
}

inline std::span<const std::string_view> MarksOf(Analysis analysis) {
  static constexpr std::array<std::string_view, 1> kDim = {kDimMark};
  static constexpr std::array<std::string_view, 2> kModule = {kUnusedMark, kBlockMark};
  if (analysis == Analysis::kDim) return kDim;
  return kModule;
}

// The row with one "Public " turned into "Private ".
inline bool IsMadePrivate(std::string_view out, std::string_view in) {
  constexpr std::string_view kPublic = "Public ";
  constexpr std::string_view kPrivate = "Private ";
  if (out.size() != in.size() + 1) return false;
  for (auto at = in.find(kPublic); at != in.npos; at = in.find(kPublic, at + 1)) {
    if (out.substr(0, at) == in.substr(0, at) && out.substr(at, kPrivate.size()) == kPrivate &&
        out.substr(at + kPrivate.size()) == in.substr(at + kPublic.size())) {
      return true;
    }
  }
  return false;
}

// A row of the marked text is the row read, with marks in front (a row may
// carry its own mark and a block's), and, for the Public analysis, its
// "Public " perhaps made "Private ".
inline bool MatchesUpToMarks(Analysis analysis, std::string_view out, std::string_view in) {
  while (true) {
    if (out == in) return true;
    if (analysis == Analysis::kPublic && IsMadePrivate(out, in)) return true;
    bool peeled = false;
    for (std::string_view mark : MarksOf(analysis)) {
      if (out.starts_with(mark)) {
        out.remove_prefix(mark.size());
        peeled = true;
        break;
      }
    }
    if (!peeled) return false;
  }
}

inline const char* NameOf(Analysis analysis) {
  switch (analysis) {
    case Analysis::kDim:
      return "Dim";
    case Analysis::kPrivate:
      return "Private";
    case Analysis::kPublic:
      return "Public";
  }
  return "";
}

// The removed text is the marked text without rows that carry the mark. The
// module-level analyses rebuild the whole module, so every marked row goes;
// the Dim analysis rebuilds procedures only, so a marked row outside every
// procedure (a comment of the source) stays.
inline bool LeavesOnlyMarkedRows(Analysis analysis, const std::vector<std::string>& marked,
                                 std::string_view removed) {
  if (analysis != Analysis::kDim) {
    std::string kept;
    for (const auto& row : marked) {
      if (!row.starts_with(kMarkPrefix)) kept += row + "\r\n";
    }
    // The Private analysis cuts the last line break.
    if (analysis == Analysis::kPrivate && !kept.empty()) kept.resize(kept.size() - 2);
    return removed == kept;
  }
  const auto rows = WrittenRows(removed);
  std::size_t at = 0;
  for (const auto& row : marked) {
    if (at < rows.size() && rows[at] == row) {
      ++at;
    } else if (!row.starts_with(kDimMark)) {
      return false;
    }
  }
  return at == rows.size();
}

// An analysis in mark mode keeps every line: taking the marks off gives the
// lines read back, row for row. In remove mode it writes the marked text
// without its marked rows. The word index and the literal loops give the
// same text. Half the inputs go through the first cleaning first, as in a
// run, which also collects the object names of the module.
inline void CheckAnalysis(Analysis analysis, std::string_view input) {
  const std::uint32_t hash = InputHash(input);
  const std::string fileName = ModuleFileName(hash);
  const bool cleanFirst = (hash >> 2) & 1;
  std::string text(input);
  std::array<std::string, 4> outputs;  // [remove * 2 + literal]
  for (int remove = 0; remove < 2; ++remove) {
    for (int literal = 0; literal < 2; ++literal) {
      Model m;
      m.w.SetCheck(kRemoveUnused, remove);
      m.w.literalCounting = literal == 1;
      if (cleanFirst) CleanText(m, fileName, input, text);
      outputs[static_cast<std::size_t>(remove * 2 + literal)] =
          Analyse(m, analysis, text, fileName);
      RequireNoBoxes(m.w, std::string("the ") + NameOf(analysis) + " analysis");
    }
  }
  const auto what = [&] {
    return std::string("the ") + NameOf(analysis) + " analysis of " + Shown(text) +
           "\nmarked:  " + Shown(outputs[0]) + "\nremoved: " + Shown(outputs[2]);
  };
  Require(outputs[0] == outputs[1] && outputs[2] == outputs[3],
          [&] { return what() + "\nthe word index and the literal loops disagree"; });

  const auto read = ReadLines(text);
  const auto marked = AnalysedRows(analysis, outputs[0], read.size());
  Require(marked.size() == read.size(), [&] {
    return what() + "\nthe marked text has " + std::to_string(marked.size()) + " rows for " +
           std::to_string(read.size()) + " lines read";
  });
  for (std::size_t i = 0; i < read.size(); ++i) {
    Require(MatchesUpToMarks(analysis, marked[i], read[i]), [&] {
      return what() + "\nrow " + std::to_string(i + 1) + " [" + Shown(marked[i]) +
             "] is not the line read [" + Shown(read[i]) + "] with marks";
    });
  }
  Require(LeavesOnlyMarkedRows(analysis, marked, outputs[2]),
          [&] { return what() + "\nremoving left out a row without a mark, or changed one"; });
}

inline void CheckDimAnalysis(std::string_view input) { CheckAnalysis(Analysis::kDim, input); }
inline void CheckPrivateAnalysis(std::string_view input) {
  CheckAnalysis(Analysis::kPrivate, input);
}
inline void CheckPublicAnalysis(std::string_view input) { CheckAnalysis(Analysis::kPublic, input); }

}  // namespace tallowmere::fuzz
