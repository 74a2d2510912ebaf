#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/analysis/declared_names.h"

namespace tallowmere {

// The scope a module-level declaration has without the word Public: VB
// makes a heading without a scope word, a Declare and a Type public, Global
// is Public by another name, and a Friend member is reached from every
// module of the project though never from outside it.
enum class DefaultScope { kNone, kBare, kGlobal, kFriend };

struct DefaultDeclaration {
  Declaration declaration;  // keywordAt: where the row's first word stands
  DefaultScope scope = DefaultScope::kNone;
};

// The name a row declares public by default, when the row begins (after
// its indentation) with "Sub ", "Function ", "Property ", "Declare ",
// "Type ", "Global " or "Friend ". Event handlers, Sub Main (as subMain
// says), Enum and Event headings give nothing, as they do with Public.
DefaultDeclaration FindDefaultPublic(std::span<const std::string> objects, std::string_view row,
                                     SubMain subMain = SubMain::kStarts);

// The name of a module-level constant without a scope word, which VB makes
// private, when the row begins (after its indentation) with "Const ".
Declaration FindBareConst(std::span<const std::string> objects, std::string_view row);

}  // namespace tallowmere
