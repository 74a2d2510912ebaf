#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;

// The report of one run: the JSON object, or the six counts as text lines.
std::string JsonReport(const FrmTallowmere& w);
std::string TextReport(const FrmTallowmere& w);

}  // namespace tallowmere
