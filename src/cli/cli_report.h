#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;
struct Review;

// The report of one run: the JSON object, or the six counts as text lines.
// The JSON object holds the findings too, and what review asked for.
std::string JsonReport(const FrmTallowmere& w, const Review* review = nullptr);
std::string TextReport(const FrmTallowmere& w);

}  // namespace tallowmere
