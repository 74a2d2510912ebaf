#pragma once

#include <array>
#include <string_view>

namespace tallowmere {

// The declaration keywords a multi-name declaration may start with, every
// longer form before the shorter forms it contains, so that the first one
// found in a line is the one that leads it.
inline constexpr std::array<std::string_view, 25> kDeclarationTypes = {
    "Private Declare Function",
    "Public Declare Function",
    "Private Declare Sub",
    "Public Declare Sub",
    "Private Property",
    "Private Function",
    "Declare Function",
    "Public Property",
    "Public Function",
    "Private Const",
    "Public Const",
    "Private Type",
    "Public Type",
    "Private Sub",
    "Declare Sub",
    "Public Sub",
    "Property",
    "Function",
    "Private",
    "Public",
    "Static",
    "Const",
    "Type",
    "Dim",
    "Sub",
};

}  // namespace tallowmere
