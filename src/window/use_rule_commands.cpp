/*
 * Moves the Options menu's use rules, code layout and keep list between the model, a rules file
 * beside the options file, and the keep list file. GetUseRules loads the stored rules and then
 * reads the stored keep list. ReadChosenKeepList rereads the chosen list and reports whether it
 * could be read. The Choose and Clear functions only set model fields, which SaveUseRules writes
 * out.
 */
#include "window/use_rule_commands.h"

#include <utility>
#include <variant>

#include "core/form/frm_tallowmere.h"
#include "core/run/keep_list_file.h"
#include "core/run/use_rules_file.h"

namespace tallowmere {
namespace {

// Reads the keep list at path into the model; on a refusal the model's keep
// list stays as it was and the box says why, then what follows.
bool ReadKeepList(FrmTallowmere& w, const std::string& path, const std::string& then) {
  // The reader returns either an error text or the parsed list; on an error the model is not
  // touched.
  auto read = ReadKeepListFile(path);
  if (const auto* message = std::get_if<std::string>(&read)) {
    w.MsgBox(*message + "\r\n" + then, MessageIcon::kCritical, "Tallowmere");
    return false;
  }
  w.keepList = std::get<KeepList>(std::move(read));
  w.keepListPath = path;
  return true;
}

}  // namespace

void GetUseRules(FrmTallowmere& w) {
  UseRules rules;
  // When Guard returns false, the read failed and the model keeps every setting it had.
  const bool read = w.Guard("GetUseRules", [&] {
    rules = ReadUseRules(UseRulesPath(w.state.UserDataPath));
  });
  if (!read) return;
  w.ignoreSelfUses = rules.ignoreSelfUses;
  w.ignoreMissing = rules.ignoreMissing;
  w.layout = rules.layout;
  w.keepListPath = rules.keepListPath;
  if (rules.keepListPath.empty()) return;
  ReadKeepList(w, rules.keepListPath,
               "This keep list, stored with the options, stays chosen, and nothing runs until "
               "it can be read: fix it, or choose another keep list or none in the Options menu.");
  // Kept as chosen even when it could not be read.
  w.keepListPath = rules.keepListPath;
}

void SaveUseRules(FrmTallowmere& w) {
  w.Guard("SaveUseRules", [&] {
    StoreUseRules(UseRulesPath(w.state.UserDataPath),
                  {w.ignoreSelfUses, w.keepListPath, w.ignoreMissing, w.layout});
  });
}

void ChooseIgnoreSelfUses(FrmTallowmere& w, bool ignore) { w.ignoreSelfUses = ignore; }

void ChooseIgnoreMissing(FrmTallowmere& w, bool ignore) { w.ignoreMissing = ignore; }

void ChooseLayout(FrmTallowmere& w, CodeLayout layout) { w.layout = layout; }

bool ChooseKeepList(FrmTallowmere& w, const std::string& path) {
  return ReadKeepList(w, path, "The keep list stays as it was.");
}

void ClearKeepList(FrmTallowmere& w) {
  w.keepList = KeepList();
  w.keepListPath.clear();
}

bool ReadChosenKeepList(FrmTallowmere& w) {
  // When no keep list is chosen, there is nothing to read, and that counts as success.
  if (w.keepListPath.empty()) return true;
  return ReadKeepList(w, w.keepListPath,
                      "Nothing was run: fix the keep list, or choose another keep list or none in "
                      "the Options menu.");
}

}  // namespace tallowmere
