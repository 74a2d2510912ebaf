#pragma once

#include <string>

#include "core/base/code_layout.h"
#include "core/project/keep_list.h"
#include "core/project_run/handler_choice.h"

namespace tallowmere {

enum class RunScope { kEntireProject, kSelectedModule };

// What a run does, as plain values: the window makes them from its option
// boxes (RunOptionsOf), the command line from its flags.
struct RunOptions {
  RunScope scope = RunScope::kEntireProject;
  // The row of the module list a selected-module run cleans.
  int module = 0;
  bool dim = true;
  bool privates = true;
  bool publics = true;
  // Unused code goes; otherwise it is marked as comment.
  bool remove = false;
  bool stripComments = false;
  bool format = true;
  // How the formatter lays out the code.
  CodeLayout layout = CodeLayout::kClassic;
  bool errorHandlers = true;
  // The handler the error-handler stage inserts for each kind of module.
  HandlerChoice handlers;
  // Declarations the user keeps by name, whatever the analyses count.
  KeepList keepList;
  // The lines of a procedure's own body are no uses of its name (its
  // Function's assignment, a recursive call).
  bool ignoreSelfUses = false;
  // Judge the project as if its missing modules were not in it.
  bool ignoreMissing = false;
  // Count uses with the original's literal loops instead of the identifier
  // index: slower, for proving both give the same output.
  bool literalCounting = false;
  // What ends each line a stage writes.
  std::string lineBreak = "\r\n";
};

}  // namespace tallowmere
