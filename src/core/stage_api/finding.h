#pragma once

#include <string>

namespace tallowmere {

// The verdict on a procedure that raises or reads errors for its callers:
// no handler goes into it.
inline constexpr const char* kNoHandlerVerdict = "no handler";

// Why a verdict was given, as a reviewer reads it beside the verdict.
inline constexpr const char* kNoUseInProcedure = "no use found in its procedure";
inline constexpr const char* kNoUseInModule = "no use found in its module";
inline constexpr const char* kNoUseInProject = "no use found in the project";
inline constexpr const char* kUsedInOwnModuleOnly = "used only in its own module";
inline constexpr const char* kKeptByAnnotation = "kept by a keep annotation";
inline constexpr const char* kKeptByList = "kept by the keep list";
inline constexpr const char* kRaisesOrReadsErrors = "the procedure raises or reads errors";

// A declaration an analysis judged unused or made private, or one the user
// keeps that it would have judged so; or a procedure the error-handler stage
// left without a handler, as one would change how errors reach its callers.
struct Finding {
  std::string module;  // the module's file name, its row in the module list
  int line = 0;        // 1-based, in the file that analysis read
  std::string name;
  // "Dim", "Private", "Public", "Static", "Global" or "Friend"; a procedure's
  // "Sub", "Function" or "Property"
  std::string kind;
  std::string verdict;   // "unused", "made private", "kept" or "no handler"
  bool removed = false;  // its row was left out rather than marked
  // Where the name stands in the user's own file (ModulePath), 1-based; 0
  // when the row could not be followed back to it.
  int originalLine = 0;
  int column = 0;
  // The row's 1-based line in the working copy when the run ended; 0 when
  // the row is gone.
  int workingLine = 0;
  int trace = -1;  // its handle in the line tracker
  // Why the verdict (kNoUseInModule, kKeptByList, ...): the analysis that
  // gave it knows, the front ends only show it.
  std::string reason{};
  // Kept by the user: reported, but no fault for a gate to fail on.
  bool Kept() const { return verdict == "kept"; }
  bool NoHandler() const { return verdict == kNoHandlerVerdict; }
  // What a gate fails on: what the cleaning judged unused or made private.
  // A procedure left without a handler is told, not judged.
  bool Fault() const { return !Kept() && !NoHandler(); }
};

}  // namespace tallowmere
