/*
 * Generates the statements of one procedure body as VB6 source lines. Block is the driver: it
 * loops until the body has grown by the requested count, giving each turn first to an owed
 * reference, then to a random pick among compound blocks, comments, message boxes and plain
 * statements. Compound chooses a block shape; each shape writes its head and tail lines and calls
 * Block again with a deeper indent and depth, and the depth test in Block limits the nesting.
 * Every line goes out through Emit, which first writes any setup lines that Var queued when a new
 * local came into being.
 */
#include <algorithm>
#include <array>

#include "body_builder.h"
#include "statement_templates.h"
#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

using namespace std::string_view_literals;

// Already commented-out code lines, each starting with an apostrophe; Comment picks one of these
// on the top 18 rolls out of 100.
constexpr std::array kCommentedCode = {"'Debug.Print sSql"sv, "'    MsgBox \"here\""sv,
                                       "'Call RefreshTotals"sv, "'Exit Sub"sv,
                                       "'    lCount = lCount - 1"sv};

// Read by case position in SelectBlock, so a numeric Select always starts with "Case 1".
constexpr std::array kCaseLabels = {"Case 1"sv, "Case 2, 3"sv, "Case Is > 10"sv, "Case 4 To 9"sv,
                                    "Case 0"sv};

}  // namespace

// The stop target is fixed on entry, and a request below 1 becomes 1. One turn can carry the body
// past stop, because a compound block's extra branches and setup lines are not counted in advance,
// so the size is only approximate.
void BodyBuilder::Block(int indent, int depth, int lines) {
  // Example: with 10 lines written and lines = 5, stop is 15 and the loop runs until the body
  // holds at least 15 lines.
  const int stop = Lines() + std::max(1, lines);
  while (Lines() < stop) {
    const int left = stop - Lines();
    MaybeReference(indent, depth, left);
    // The reference just written may itself reach the target, so the block stops before adding
    // more.
    if (Lines() >= stop) break;
    const int roll = rng_.Below(100);
    // Compound needs depth under 3 and at least 3 lines left. When it is not allowed, rolls 0–29
    // fall through to Comment, so comments get 37 rolls in 100 instead of 7.
    if (depth < 3 && left >= 3 && roll < 30) {
      Compound(indent, depth, left);
    } else if (roll < 37) {
      Comment(indent);
    } else if (roll < 41) {
      MessageBox(indent);
    } else {
      Statement(indent);
    }
  }
}

// At top level a reference becomes due once the lines left are at most three per reference owed:
// with 2 pending and 6 lines left it is written now. Otherwise it is written by chance, 22% at
// depth 0 and 6% when nested. Each one comes off the back of the shuffled pending list.
void BodyBuilder::MaybeReference(int indent, int depth, int left) {
  if (pending_.empty()) return;
  const int owed = static_cast<int>(pending_.size());
  const bool due = depth == 0 && left <= owed * 3;
  if (!due && !rng_.Chance(depth == 0 ? 22 : 6)) return;
  Reference reference = pending_.back();
  pending_.pop_back();
  Emit(indent, Expand(ReferenceTemplate(scope_, reference, rng_)));
}

// Writes all remaining references without any chance test, taking them from the back of the list.
void BodyBuilder::FlushReferences(int indent) {
  while (!pending_.empty()) {
    Reference reference = pending_.back();
    pending_.pop_back();
    Emit(indent, Expand(ReferenceTemplate(scope_, reference, rng_)));
  }
}

void BodyBuilder::Statement(int indent) {
  std::string line = Expand(rng_.Pick(StatementPatterns()));
  // One statement in 20 gets a trailing comment phrase.
  if (rng_.Chance(5)) line += " ' " + std::string(rng_.Pick(Phrases()));
  Emit(indent, line);
}

void BodyBuilder::Comment(int indent) {
  // Plain phrase on 70 rolls, accented phrase on 12, commented-out code on 18.
  const int roll = rng_.Below(100);
  if (roll < 70) {
    Emit(indent, "' " + std::string(rng_.Pick(Phrases())));
  } else if (roll < 82) {
    Emit(indent, "' " + std::string(rng_.Pick(AccentedPhrases())));
  } else {
    Emit(indent, std::string(rng_.Pick(std::span(kCommentedCode))));
  }
}

void BodyBuilder::MessageBox(int indent) {
  // 45% of message boxes are a single line. The rest span two lines joined by " & _", and the
  // second line is indented 7 more spaces to sit under the text after "MsgBox ".
  if (rng_.Chance(45)) {
    Emit(indent, "MsgBox \"" + std::string(rng_.Pick(AccentedPhrases())) + "\", vbInformation");
    return;
  }
  // The same noun appears in both lines of the message.
  const std::string noun = Word("NOUN");
  const std::string first = Expand("MsgBox \"The " + noun + " \" & {s} & \" could not be saved.\"");
  Emit(indent, first + " & vbCrLf & _");
  Emit(indent + 7, "\"Please check the " + noun + " and try again.\", vbExclamation, App.Title");
}

// Writes a query into sSql as setup lines rather than body lines, so it comes out just before the
// statement that first uses the new Recordset.
void BodyBuilder::Query() {
  // The query text has a local of its own, which no other statement takes.
  if (std::none_of(locals_.begin(), locals_.end(), [](const Local& l) { return l.type == 'q'; })) {
    // Reserves the name so that no other local can take it.
    names_.Take("sSql");
    locals_.push_back({"sSql", 'q', "", true});
  }
  // The query reads the columns and table of the module this procedure belongs to.
  const ModulePlan& module = scope_.project.modules[static_cast<std::size_t>(scope_.module)];
  const std::string alias = rng_.Chance(50) ? "a." : "";
  std::vector<std::string> parts;
  std::string columns;
  // Columns are gathered into quoted parts. A part closes once its text passes 50 characters or
  // the last column is reached. Only the first part gets "SELECT ", and parts that are not last
  // end in ", " so the pieces join into one column list.
  for (std::size_t i = 0; i < module.columns.size(); ++i) {
    columns += (columns.empty() ? "" : ", ") + alias + module.columns[i];
    if (columns.size() > 50 || i + 1 == module.columns.size()) {
      parts.push_back("\"" + std::string(parts.empty() ? "SELECT " : "") + columns +
                      (i + 1 == module.columns.size() ? " " : ", ") + "\"");
      columns.clear();
    }
  }
  // With an alias, the table is followed by " a" so that the "a." prefixes resolve.
  parts.push_back("\"FROM " + module.table + (alias.empty() ? "" : " a") + " \"");
  // Each Expand call has its own token cache, so every {COL} in these parts is picked
  // independently.
  parts.push_back(Expand("\"WHERE " + alias + "{COL} = \" & {l}"));
  if (rng_.Chance(60)) {
    parts.push_back(
        Expand("\" AND " + alias + "{COL} >= #\" & Format$({d}, \"mm/dd/yyyy\") & \"#\""));
  }
  if (rng_.Chance(40)) parts.push_back(Expand("\" AND " + alias + "{COL} LIKE '\" & {s} & \"%'\""));
  parts.push_back(Expand("\" ORDER BY " + alias + "{COL}\""));
  // On 30% of queries the text is built by repeated "sSql = sSql & " statements; otherwise it is
  // one statement continued with " & _".
  if (rng_.Chance(30)) {
    setup_.push_back("sSql = " + parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) setup_.push_back("sSql = sSql & " + parts[i]);
    return;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string tail = i + 1 < parts.size() ? " & _" : "";
    // Continuation lines are indented 7 spaces, the width of "sSql = ".
    setup_.push_back((i ? std::string(7, ' ') : "sSql = ") + parts[i] + tail);
  }
}

void BodyBuilder::Compound(int indent, int depth, int left) {
  // Inner size is between 1 and the smaller of left - 2 and 12 - 3*depth, never below 1. Example:
  // left 20 at depth 1 gives min(18, 9) = 9, so 1 to 9.
  const int inner = rng_.Between(1, std::max(1, std::min(left - 2, 12 - depth * 3)));
  const int roll = rng_.Below(100);
  // Shares out of 100: single-line If 10, If block 38, For 14, Do 14, Select 12, With 8, file
  // block 4.
  if (roll < 10) {
    const bool exits = rng_.Chance(50);
    // Half of the single-line Ifs exit the procedure with the spec's exit word; the rest run one
    // statement.
    Emit(indent, "If " + Expand(rng_.Pick(ConditionPatterns())) + " Then " +
                     (exits ? "Exit " + spec_.exitWord : Expand(rng_.Pick(StatementPatterns()))));
  } else if (roll < 48) {
    IfBlock(indent, depth, inner);
  } else if (roll < 62) {
    ForBlock(indent, depth, inner);
  } else if (roll < 76) {
    DoBlock(indent, depth, inner);
  } else if (roll < 88) {
    SelectBlock(indent, depth, inner);
  } else if (roll < 96) {
    WithBlock(indent, inner);
  } else {
    FileBlock(indent, depth, inner);
  }
}

// ElseIf comes on 18% and Else on 35%, each with half the inner size but at least 1. These lines
// come on top of inner.
void BodyBuilder::IfBlock(int indent, int depth, int inner) {
  std::string head = "If " + Expand(rng_.Pick(ConditionPatterns())) + " Then";
  if (rng_.Chance(4)) head += " ' " + std::string(rng_.Pick(Phrases()));
  Emit(indent, head);
  Block(indent + 4, depth + 1, inner);
  if (rng_.Chance(18)) {
    Emit(indent, "ElseIf " + Expand(rng_.Pick(ConditionPatterns())) + " Then");
    Block(indent + 4, depth + 1, std::max(1, inner / 2));
  }
  if (rng_.Chance(35)) {
    Emit(indent, "Else");
    Block(indent + 4, depth + 1, std::max(1, inner / 2));
  }
  Emit(indent, "End If");
}

void BodyBuilder::ForBlock(int indent, int depth, int inner) {
  // 30% of loops are For Each over a collection local with a variant item.
  if (rng_.Chance(30)) {
    const std::string collection = Var('k');
    const std::string item = Var('v');
    Emit(indent, "For Each " + item + " In " + collection);
    Block(indent + 4, depth + 1, inner);
    Emit(indent, rng_.Chance(50) ? "Next" : "Next " + item);
    return;
  }
  const std::string counter = Counter();
  // The counter stays on the active list while the body is built, so Counter gives nested loops a
  // different name. It is popped after Next.
  activeCounters_.push_back(counter);
  // 80% of counted loops run upward from 1.
  Emit(indent, rng_.Chance(80) ? Expand("For " + counter + " = 1 To {l}")
                               : Expand("For " + counter + " = {l} To 1 Step -1"));
  Block(indent + 4, depth + 1, inner);
  Emit(indent, rng_.Chance(50) ? "Next" : "Next " + counter);
  activeCounters_.pop_back();
}

void BodyBuilder::DoBlock(int indent, int depth, int inner) {
  const int roll = rng_.Below(100);
  // Shares out of 100: recordset loop 40, Do Until 25, Do ... Loop While 20, While ... Wend 15.
  if (roll < 40) {
    const std::string rs = Var('r');
    Emit(indent, "Do While Not " + rs + ".EOF");
    Block(indent + 4, depth + 1, inner);
    // MoveNext is written after the inner body so that the recordset loop advances.
    Emit(indent + 4, rs + ".MoveNext");
    Emit(indent, "Loop");
  } else if (roll < 65) {
    Emit(indent, Expand("Do Until {b}"));
    Block(indent + 4, depth + 1, inner);
    Emit(indent, "Loop");
  } else if (roll < 85) {
    Emit(indent, "Do");
    Block(indent + 4, depth + 1, inner);
    Emit(indent, "Loop While " + Expand(rng_.Pick(ConditionPatterns())));
  } else {
    Emit(indent, "While " + Expand(rng_.Pick(ConditionPatterns())));
    Block(indent + 4, depth + 1, inner);
    Emit(indent, "Wend");
  }
}

void BodyBuilder::SelectBlock(int indent, int depth, int inner) {
  // 30% of Selects test an upper-cased string and label their cases with the first three letters
  // of a noun; the rest use the numeric labels in order.
  const bool text = rng_.Chance(30);
  Emit(indent, text ? Expand("Select Case UCase$({s})") : Expand("Select Case {l}"));
  const int cases = rng_.Between(2, 4);
  for (int i = 0; i < cases; ++i) {
    std::string label = text ? "Case \"" + Word("NOUN").substr(0, 3) + "\""
                             : std::string(kCaseLabels[static_cast<std::size_t>(i)]);
    // Half the time the final case becomes Case Else.
    if (i + 1 == cases && rng_.Chance(50)) label = "Case Else";
    Emit(indent + 4, label);
    // Case labels sit 4 spaces in and case bodies 8. Each body gets inner divided by the case
    // count, at least 1.
    Block(indent + 8, depth + 1, std::max(1, inner / cases));
  }
  Emit(indent, "End Select");
}

void BodyBuilder::WithBlock(int indent, int inner) {
  Emit(indent, "With " + Var('r'));
  // Writes exactly inner lines and no nested blocks.
  for (int i = 0; i < inner; ++i) Emit(indent + 4, Expand(rng_.Pick(WithPatterns())));
  Emit(indent, "End With");
}

void BodyBuilder::FileBlock(int indent, int depth, int inner) {
  const std::string file = Var('f');
  Emit(indent, file + " = FreeFile");
  // 60% of file blocks read the file in a loop; the rest write one line to it, and then inner is
  // not used.
  if (rng_.Chance(60)) {
    Emit(indent, Expand("Open {s} For Input As #" + file));
    Emit(indent, "Do While Not EOF(" + file + ")");
    Emit(indent + 4, Expand("Line Input #" + file + ", {s}"));
    // Depth grows by two here, which leaves less room for further compound blocks inside the read
    // loop.
    Block(indent + 4, depth + 2, inner);
    Emit(indent, "Loop");
  } else {
    Emit(indent, Expand("Open {s} For Output As #" + file));
    Emit(indent + 4, Expand("Print #" + file + ", {s}"));
  }
  // Close is written on both paths.
  Emit(indent, "Close #" + file);
}

}  // namespace tallowmere::gen
