#pragma once

// A fresh model for each check, so no table or counter of one input leaks
// into the next and every finding replays from its input alone.

#include <string>

#include "core/base/row_table.h"
#include "core/form/frm_tallowmere.h"
#include "fuzz/checks/text_rows.h"

namespace tallowmere::fuzz {

struct Model {
  SilentFrontEnd view;
  FrmTallowmere w{view};
  RowTable objects;  // the module's, once the first cleaning gave them
};

// The pure stages report nothing of their own on any text: a box shown while
// they ran means a procedure inside them failed.
inline void RequireNoBoxes(const FrmTallowmere& w, const std::string& during) {
  if (w.Errors().empty()) return;
  const ErrorRecord& first = w.Errors().front();
  throw Violation(during + " showed an error box: Error " + std::to_string(first.number) + " (" +
                  first.description + ") in " + first.procedure);
}

}  // namespace tallowmere::fuzz
