/*
 * Holds the fixed pattern tables that the generator fills in: single statements, conditions, and
 * statements for a With block over a recordset. Each getter returns a span over a constexpr array
 * with static storage, so the span stays valid for the whole run. The order of entries fixes which
 * pattern a given random index picks.
 */
#include "statement_templates.h"

#include <array>

namespace tallowmere::gen {
namespace {

using namespace std::string_view_literals;

// Covers every type letter, often several in one statement. Patterns with {r}, {k} or {a} need a
// recordset, a collection or an array local in scope.
constexpr std::array kStatements = {
    "{l} = {l} + 1"sv,
    "{l} = {l} + {l2}"sv,
    "{l} = 0"sv,
    "{l} = Len({s})"sv,
    "{l} = CLng(Val({s}))"sv,
    "{l} = {l2} * 2 + 1"sv,
    "{l} = InStr(1, {s}, \",\")"sv,
    "{l} = {l} Mod 7"sv,
    "{l} = {r}.RecordCount"sv,
    "{l} = {k}.Count"sv,
    "{s} = Trim$({s2})"sv,
    "{s} = {s} & {s2}"sv,
    "{s} = \"\""sv,
    "{s} = Format$({d}, \"dd/mm/yyyy\")"sv,
    "{s} = Format$({c}, \"#,##0.00\")"sv,
    "{s} = UCase$(Left$({s2}, 1)) & Mid$({s2}, 2)"sv,
    "{s} = {s} & vbCrLf"sv,
    "{s} = Replace({s}, \"'\", \"''\")"sv,
    "{s} = CStr({l})"sv,
    "{s} = {r}!{COL} & \"\""sv,
    "{s} = Mid$({s}, {l}, 3)"sv,
    "{s} = \"{NOUN} \" & {s2} & \" not found\""sv,
    "{b} = ({l} > 0)"sv,
    "{b} = False"sv,
    "{b} = True"sv,
    "{b} = Not {b}"sv,
    "{b} = (Len({s}) > 0)"sv,
    "{b} = {b} And ({c} <> 0)"sv,
    "{c} = {c} + {c2}"sv,
    "{c} = Round({c} * 1.2, 2)"sv,
    "{c} = CCur(Val({s}))"sv,
    "{c} = {c} - {c2} * {l} / 100"sv,
    "{c} = {r}!{COL}"sv,
    "{d} = Date"sv,
    "{d} = DateAdd(\"d\", {l}, {d2})"sv,
    "{d} = DateSerial(Year({d2}), Month({d2}), 1)"sv,
    "{v} = {r}.Fields(\"{COL}\").Value"sv,
    "{v} = Array({l}, {s})"sv,
    "{v} = Null"sv,
    "{k}.Add {s}, CStr({l})"sv,
    "{a}({l}) = {s}"sv,
    "Debug.Print \"{NOUN}: \" & {l}"sv,
    "DoEvents"sv,
    "Err.Clear"sv,
    "{r}.MoveNext"sv,
    "Screen.MousePointer = vbHourglass"sv,
    "Screen.MousePointer = vbDefault"sv,
    // Code as it is often written: operators without blanks, type suffixes
    // on typed names, statements joined by colons, tabs next to names.
    "{l} = {l}+1"sv,
    "{l}={l2}*2"sv,
    "{l} = -{l2}"sv,
    "{s} = {s}&{s2}"sv,
    "{l} = InStr(1,{s},\",\")"sv,
    "{l}& = {l}& + 1"sv,
    "{s}$ = Trim$({s2}$)"sv,
    "{c}@ = {c}@ * 2"sv,
    "{l} = 0: {b} = False"sv,
    "{s} = \"\": {l} = {l2}"sv,
    "\t{l} = {l2}"sv,
    "{s} =\t{s2}"sv,
};

// Expressions only, without If or Then, so one list can serve any statement that tests a value.
constexpr std::array kConditions = {
    "{l} > 0"sv,         "{l} = {l2}"sv,
    "Len({s}) = 0"sv,    "{b}"sv,
    "Not {b}"sv,         "{c} > {c2}"sv,
    "{d} < Date"sv,      "Not {r}.EOF"sv,
    "{l} Mod 2 = 0"sv,   "IsNull({v})"sv,
    "{s} <> \"\""sv,     "{l} >= {l2} And {b}"sv,
    "{k}.Count > 0"sv,   "InStr({s}, \"{NOUN}\") > 0"sv,
    "{c} <> 0 Or {b}"sv,
};

// Each entry reaches the With object through a dot expression, so these fit only between With and
// End With.
constexpr std::array kWith = {
    "{s} = .Fields(\"{COL}\").Value & \"\""sv,
    "{l} = .RecordCount"sv,
    ".MoveFirst"sv,
    "{c} = {c} + Val(.Fields(\"{COL}\").Value & \"\")"sv,
    ".Filter = \"{COL} > 0\""sv,
    ".Sort = \"{COL}\""sv,
};

}  // namespace

Patterns StatementPatterns() { return kStatements; }
Patterns ConditionPatterns() { return kConditions; }
Patterns WithPatterns() { return kWith; }

}  // namespace tallowmere::gen
