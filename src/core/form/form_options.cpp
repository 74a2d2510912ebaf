/*
 * Turns the window's option boxes and menu choices, as they stand, into the options of one run.
 */
#include "core/form/form_options.h"

#include "core/form/frm_tallowmere.h"

namespace tallowmere {

RunOptions RunOptionsOf(const FrmTallowmere& w) {
  // Only a value of 1 counts, so a grayed box (2) is taken as clear.
  const auto set = [&](int box) { return w.Check(box) == 1; };
  RunOptions options;
  // Any Entire project value other than 1 means a run of the selected module, the row
  // state.ModuleIndex holds.
  options.scope = set(kEntireProject) ? RunScope::kEntireProject : RunScope::kSelectedModule;
  options.module = w.state.ModuleIndex;
  options.dim = set(kCheckDim);
  options.privates = set(kCheckPrivate);
  options.publics = set(kCheckPublic);
  options.remove = set(kRemoveUnused);
  options.stripComments = set(kRemoveComments);
  options.format = set(kFormatCode);
  options.layout = w.layout;
  options.errorHandlers = set(kErrorHandlers);
  options.handlers = w.errorHandlers;
  options.keepList = w.keepList;
  options.ignoreSelfUses = w.ignoreSelfUses;
  options.ignoreMissing = w.ignoreMissing;
  options.literalCounting = w.literalCounting;
  options.lineBreak = w.state.LineBreak;
  return options;
}

}  // namespace tallowmere
