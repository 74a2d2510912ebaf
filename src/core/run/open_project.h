#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/project/found_path.h"

namespace tallowmere {

class FrmTallowmere;
class ProjectRun;
class RunEvents;
struct Project;
struct RunResult;

// Gives the chosen project file's path, or nothing when the user cancelled.
using ProjectChooser = std::function<std::optional<std::string>()>;

// Opens the project file at projectFile (a full path) into project: makes
// the working copy and fills the module list, telling events as it goes and
// keeping the boxes it showed in records. True when a run may start; a
// failure of its own shows the box ComOpenVBP_Click, as the original's
// handler did.
bool OpenWorkingCopy(const std::string& projectFile, Project& project, RunEvents& events,
                     RunResult& records);
// Opens the project file at path, as a dialog that chose it would, into the
// working folder workingFolder (when empty, "Clean_" and the project
// folder's name beside the project). Check it with WorkingFolderConflict
// first: the working copy's files are rewritten.
bool OpenProjectFile(const std::string& path, const std::string& workingFolder, Project& project,
                     RunEvents& events, RunResult& records);
// A working folder given by the user as the project keeps it: a full path
// without a separator at its end; empty stays empty.
std::string WorkingFolderChoice(const std::string& workingFolder);

// The window's Open Project button and menu item: opens the window's
// project. The chooser stands for the open-file dialog of the front end.
void ComOpenVBP_Click(FrmTallowmere& w, const ProjectChooser& chooser);
void mnuFileOpenProject_Click(FrmTallowmere& w, const ProjectChooser& chooser);
// Opens the project file at path into the window, as its dialog would.
void OpenProject(FrmTallowmere& w, const std::string& path, const std::string& workingFolder = "");

// path as an absolute path without "." and ".." parts; empty stays empty.
std::string FullPath(const std::string& path);

// The folder part of path, ending in "/"; sets ProjectFolderName.
std::string GetPath(ProjectRun& run, const std::string& path);
// Copies one file into the working folder, replacing it. A missing file (or
// anything but a regular file) shows "File not found: ", a companion data
// file that is missing passes silently, and any other failure names its
// cause. False when nothing was copied.
bool CopyProjectFile(ProjectRun& run, const std::string& source, const std::string& destination);
// Whether a bare name is one of the tool's own files in the working folder:
// the project file's copy (in any case), the lock, a temporary file.
bool NamesToolsFile(const std::string& name, const std::string& projectName);
// Whether a bare name may stand for a module in the working folder: a plain
// file name, and none of the tool's own files.
bool IsWorkingName(const std::string& name, const std::string& projectName);
// An entry as a message shows it: a NUL byte, which would end the text
// early, as \0.
std::string ShownEntry(const std::string& entry);

// The bare name of a project entry: the text after its last "\" or "/".
std::string BareName(const std::string& entry);
// A module entry as a path on this platform: "\" becomes "/", and a
// relative entry is taken from the project folder.
std::string EntryPath(const std::string& projectFolder, const std::string& entry);
// The user's own file of a row of the module list, as the project lists it,
// found in any letter case.
std::string UserFilePath(const Project& project, const std::string& module);
std::string UserFilePath(const FrmTallowmere& w, const std::string& module);

}  // namespace tallowmere
