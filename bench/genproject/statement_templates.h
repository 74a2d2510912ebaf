#pragma once

#include <span>
#include <string_view>

namespace tallowmere::gen {

// Patterns of single statements and conditions. A token in braces stands
// for a local of that type ({l}, {s2} a second String, {o:CName} an object of
// a class, {u:tName} a variable of a Type) or for a word: {COL} a column,
// {TABLE} the module's table, {PHRASE} a comment text, {NOUN} a noun.
using Patterns = std::span<const std::string_view>;

Patterns StatementPatterns();
Patterns ConditionPatterns();
Patterns WithPatterns();  // statements inside With {r}: they begin with a point

}  // namespace tallowmere::gen
