#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tallowmere {

// Whether the procedure Main is where the program starts (the project's
// startup is Sub Main, or the project does not say), and so never judged;
// otherwise it is dead code when nothing calls it, as any procedure is.
enum class SubMain { kStarts, kJudged };

// A name a line declares, and where its keyword stands in the line.
struct Declaration {
  std::string name;           // empty when the line declares nothing to judge
  std::size_t keywordAt = 0;  // 0-based position of the keyword in the line
};

// The first name the line declares with the keyword ("Dim", "Private",
// "Public", "Static"), or an empty name. Procedure and type headings declare
// their names; event handlers (names holding one of the module's objects,
// as its first cleaning found them), Enum and Event headings and "Option"
// rows give nothing, nor does a line that holds "Sub Main", unless subMain
// says Main is judged and the line declares Main itself.
Declaration FindDeclaration(std::span<const std::string> objects, std::string_view line,
                            std::string_view keyword, SubMain subMain = SubMain::kStarts);

// The name alone, as the analyses ask for it.
std::string GetDecls(std::span<const std::string> objects, std::string_view line,
                     std::string_view keyword, SubMain subMain = SubMain::kStarts);

}  // namespace tallowmere
