#pragma once

#include <string>
#include <vector>

#include "core/project/run_record.h"

namespace tallowmere {

struct Project;

// Taking back is the one place the tool writes the user's own files: from
// the working copy a run left, module by module, each only while it still
// holds what opening read of it, with a copy of every file it replaces kept
// in the working folder's "Taken back" folder, which an undo puts back.

inline constexpr const char* kTakenBackFolderName = "Taken back";

// What opening read of each module's user file, as it recorded it in the
// working folder; empty when it recorded nothing.
FileRecords OpeningRecord(Project& project);
// The user's file a record names, found as opening found it.
std::string UserFileOf(const Project& project, const FileRecord& record);

// A module whose working copy differs from its user's file: the lines the
// working copy adds and removes (lines compared without their line ends).
struct ChangedModule {
  std::string row;
  std::string userPath;  // from the project's folder, as the project lists it
  int added = 0;
  int removed = 0;
};

// Makes project the working copy an earlier opening made for the project
// file at projectFile (in workingFolder, or "Clean_" and the project
// folder's name beside it when empty), copying nothing: its paths, and the
// working folder opened and locked. Empty when it can be taken back from;
// otherwise why not.
std::string AttachWorkingCopy(const std::string& projectFile, const std::string& workingFolder,
                              Project& project);

// The modules of the opening's record whose working copy differs from the
// user's file as it now stands, in the record's order.
std::vector<ChangedModule> ChangedModules(Project& project);

struct TakeBackOutcome {
  std::vector<std::string> written;  // the user's files written, full paths
  // Why each file was refused, one sentence each naming it; when any is,
  // nothing at all was written.
  std::vector<std::string> refused;
};

// Writes the user's file of each row (every changed module when rows is
// empty) with its working copy, whole, atomically and never through a link,
// in the user's file's line ends. A file that is gone, is a link or is no
// plain file, or has changed since opening read it is refused, and then
// nothing is written. Each file replaced is first copied into "Taken back"
// and noted there for the undo. A file the system will not let be written
// ends the writing there, those written before it noted for the undo.
TakeBackOutcome TakeBack(Project& project, const std::vector<std::string>& rows);

// The user's files the last take back wrote, as it left them.
FileRecords TakenBack(Project& project);

// Puts every copy "Taken back" holds back in its user's file, under the same
// rules: a file changed since it was taken back is refused, and then nothing
// is written. Written empty and nothing refused: nothing was taken back.
TakeBackOutcome UndoTakeBack(Project& project);

}  // namespace tallowmere
