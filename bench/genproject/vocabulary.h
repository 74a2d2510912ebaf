#pragma once

#include <span>
#include <string_view>

namespace tallowmere::gen {

using Words = std::span<const std::string_view>;

// The business words the generated code is written in: a billing and stock
// application, as most large VB6 code bases were.
Words Nouns();
Words Verbs();
Words Qualifiers();       // the optional last word of a procedure name
Words MemberAttrs();      // the last word of variable and property names
Words ColumnAttrs();      // the last word of database column names, disjoint from MemberAttrs
Words Phrases();          // comment texts
Words AccentedPhrases();  // comment and message texts in Windows-1252
Words StaticNames();      // local Static guards

// The API declarations a module may carry, as "name|declaration tail|call".
// The tail follows "Private Declare " or "Public Declare "; in the call, {l}
// and {s} stand for a Long and a String local.
Words PrivateDeclares();
Words PublicDeclares();

}  // namespace tallowmere::gen
