#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallowmere {

class FrmTallowmere;

// A name a line declares, and where its keyword stands in the line.
struct Declaration {
  std::string name;           // empty when the line declares nothing to judge
  std::size_t keywordAt = 0;  // 0-based position of the keyword in the line
};

// The first name the line declares with the keyword ("Dim", "Private",
// "Public", "Static"), or an empty name. Procedure and type headings declare
// their names; event handlers (names holding one of the module's object
// names), Sub Main, Enum and Event headings and "Option" rows give nothing.
Declaration FindDeclaration(FrmTallowmere& w, std::string_view line, std::string_view keyword);

// The name alone, as the analyses ask for it.
std::string GetDecls(FrmTallowmere& w, std::string_view line, std::string_view keyword);

}  // namespace tallowmere
