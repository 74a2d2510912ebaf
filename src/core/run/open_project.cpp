#include "core/run/open_project.h"

#include <map>
#include <set>
#include <string>

#include "core/base/case_fold.h"
#include "core/base/code_page.h"
#include "core/files/file_failure.h"
#include "core/files/file_system.h"
#include "core/files/folder_handle.h"
#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"
#include "core/steps/write_code.h"
#include "core/project/name_folding.h"
#include "core/project/project_file.h"
#include "core/project/run_record.h"
#include "core/project_run/project_run.h"
#include "core/run/module_names.h"

namespace tallowmere {
namespace {

bool EndsWithNoCase(const std::string& text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return UpperCase(std::string_view(text).substr(text.size() - ending.size())) == ending;
}

// Companion data files: a form's .frx, a user control's .ctx, a property
// page's .pgx and a designer's .dsx. A missing one is no fault.
struct Companion {
  const char* module;
  const char* data;
};
constexpr Companion kCompanions[] = {
    {"FRM", "frx"}, {"CTL", "ctx"}, {"PAG", "pgx"}, {"DSR", "dsx"}, {"DOB", "dox"}};

bool IsCompanionData(const std::string& destination) {
  for (const auto& companion : kCompanions) {
    if (EndsWithNoCase(destination, UpperCase(companion.data))) return true;
  }
  return false;
}

// A text saved as UTF-16 (with its byte-order mark), as some editors save
// it: read as single bytes it would be garbage in every stage.
bool IsUtf16(std::string_view start) {
  return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
}

bool IsUtf16File(const std::string& path) {
  try {
    return IsUtf16(ReadFileStart(path, 2));
  } catch (const std::exception&) {
    return false;  // the copy says what is wrong with it
  }
}

// The module list's row now names the file as the working folder holds it.
void SetModuleRow(ProjectRun& run, int row, const std::string& entry) {
  run.events.OnModulesChanged();
  run.project.modules.SetRow(row, entry);
}

void RefuseUtf16(ProjectRun& run, const std::string& shown) {
  run.MsgBox(shown + " is UTF-16 text; VB6 reads ANSI text", MessageIcon::kCritical, "Tallowmere");
}

// Makes the working folder if it is missing, opens it and takes its lock.
// False, with a message shown, when opening must stop before any copy.
bool TakeWorkingFolder(ProjectRun& run) {
  const std::string folder = run.project.WorkingFolder();
  // A link or a file where the folder belongs fails with 75.
  CreateFolder(folder);
  try {
    if (run.project.files.OpenFolder(folder, run.project.folderLockWait)) return true;
    run.MsgBox("The working folder " + folder +
                 " is in use by another run of Tallowmere; nothing was changed. "
                 "Try again when that run is over.",
             MessageIcon::kCritical, "Tallowmere");
  } catch (const FileFailure& failure) {
    if (failure.Number() == 75 || failure.Number() == 76) throw;
    // The lock file is the first thing made in the folder.
    run.MsgBox("Cannot write in the working folder " + folder + ": " + failure.Cause(),
             MessageIcon::kCritical, "Tallowmere");
  }
  return false;
}

// A module that could not be copied must not leave the copy of an earlier
// opening in its place: the run would clean that as if it were the user's
// latest code. A copy made by this opening (a shared bare name) stays.
void RemoveStale(ProjectRun& run, const std::string& destination) {
  try {
    run.project.files.Remove(destination);
  } catch (const std::exception&) {
    // What cannot be removed is no file the run can read either.
  }
}

// Where the module's file stands, as found, relative to the project folder.
std::string ProjectRelativePath(const std::string& projectFolder, const std::string& entry) {
  return RelativePath(projectFolder, FindCaseInsensitive(EntryPath(projectFolder, entry)));
}

// The modules copied so far: their destinations, the file each bare name
// (folded, as Windows compares names) was taken by, every bare name the
// project's rows hold, and the entries copied under another name.
struct Copied {
  std::set<std::string> destinations;
  std::map<std::u32string, std::string> owners;
  std::set<std::u32string> taken;
  std::map<std::string, std::string> renamed;
};

// "Util.bas" -> "Util_2.bas", "Util_3.bas", ...: the first name no row of
// the project holds.
std::string FreeName(const std::string& bare, const Copied& copied,
                     const std::string& projectName) {
  const auto dot = bare.find_last_of('.');
  const std::string stem = dot == std::string::npos ? bare : bare.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : bare.substr(dot);
  for (int n = 2;; ++n) {
    std::string name = stem + "_" + std::to_string(n) + extension;
    if (copied.taken.count(FoldedName(name)) == 0 && IsWorkingName(name, projectName)) {
      return name;
    }
  }
}

// A form names its companion file in its properties (Icon = "frmMain.frx":0000);
// copied under another name, it must name the companion copied beside it.
void RenameCompanionReferences(ProjectRun& run, const std::string& fileName,
                               const std::string& oldData, const std::string& newData) {
  std::string text = *run.project.files.Read(run.project.WorkingPath(fileName));
  const std::string quoted = "\"" + oldData + "\":";
  std::string out;
  std::size_t copied = 0;
  for (auto at = FindFolded(text, quoted); at != std::string::npos;
       at = FindFolded(text, quoted, at + quoted.size())) {
    out.append(text, copied, at - copied).append("\"" + newData + "\":");
    copied = at + quoted.size();
  }
  if (copied == 0) return;
  out.append(text, copied);
  WriteWorkingFile(run.project, fileName, std::move(out));
}

// Two entries in different folders may name files of one bare name, which
// the working folder can hold only once: the later row's file is copied
// under a name of its own, and the copied project file names it so. The
// same file listed twice is copied once. Gives the name to copy under.
std::string NameInWorkingFolder(ProjectRun& run, const std::string& source,
                                const std::string& bare, const std::string& projectName,
                                Copied& copied) {
  const std::string found = FindCaseInsensitive(EntryPath(run.project.ProjectFolder, source));
  const auto [owner, first] = copied.owners.emplace(FoldedName(bare), found);
  // A missing file leaves the name to the copy made under it.
  if (first || owner->second == found || !InspectPath(found).regular) return bare;
  std::string name = FreeName(bare, copied, projectName);
  copied.taken.insert(FoldedName(name));
  copied.owners.emplace(FoldedName(name), found);
  copied.renamed[source] = name;
  run.MsgBox("Two modules have the same file name " + bare + "; " + ShownEntry(source) +
               " is copied as " + name + ".",
           MessageIcon::kInformation, "Tallowmere");
  return name;
}

// Gives the row's name when its module could not be copied, empty when it was.
std::string CopyModule(ProjectRun& run, int row, const std::string& projectName, Copied& copied) {
  const std::string source = run.project.modules.Row(row);
  std::string entry = BareName(source);
  // Only a plain file name may land in the working folder, and none of the
  // tool's own files.
  if (source.find('\0') != std::string::npos || !IsWorkingName(entry, projectName)) {
    SetModuleRow(run, row, entry);
    run.MsgBox("File not found: " + ShownEntry(source), MessageIcon::kInformation, "Tallowmere");
    return entry;
  }
  entry = NameInWorkingFolder(run, source, entry, projectName, copied);
  SetModuleRow(run, row, entry);
  const std::string destination = run.project.WorkingPath(entry);
  const bool moduleCopied = CopyProjectFile(run, source, destination);
  if (moduleCopied) {
    copied.destinations.insert(destination);
    run.project.SetModulePath(entry, ProjectRelativePath(run.project.ProjectFolder, source));
  } else if (copied.destinations.count(destination) == 0) {
    RemoveStale(run, destination);
  }
  for (const auto& companion : kCompanions) {
    if (!EndsWithNoCase(source, companion.module)) continue;
    const std::string data = BareName(source.substr(0, source.size() - 3) + companion.data);
    const std::string copiedData = entry.substr(0, entry.size() - 3) + companion.data;
    const bool dataCopied =
        CopyProjectFile(run, source.substr(0, source.size() - 3) + companion.data,
                        destination.substr(0, destination.size() - 3) + companion.data);
    if (moduleCopied && dataCopied && data != copiedData) {
      RenameCompanionReferences(run, entry, data, copiedData);
    }
  }
  // Another entry of the same bare name may have been copied there.
  return copied.destinations.count(destination) == 0 ? entry : std::string();
}

// The rows whose files are not in the working folder once every module was
// copied: a later entry of the same bare name may have filled one's place.
std::set<std::string> StillMissing(const Project& project, const std::set<std::string>& notCopied,
                                   const Copied& copied) {
  std::set<std::string> missing;
  for (const std::string& row : notCopied) {
    if (copied.destinations.count(project.WorkingPath(row)) == 0) missing.insert(row);
  }
  return missing;
}

// The resource files the project names, copied beside the modules under
// their bare names: without them VB cannot load the working copy.
void CopyResources(ProjectRun& run, std::string_view projectText, const std::string& projectName) {
  for (const std::string& source : ResourceEntries(projectText)) {
    const std::string bare = BareName(source);
    if (source.find('\0') != std::string::npos || !IsWorkingName(bare, projectName)) {
      run.MsgBox("File not found: " + ShownEntry(source), MessageIcon::kInformation, "Tallowmere");
      continue;
    }
    if (!CopyProjectFile(run, source, run.project.WorkingPath(bare))) {
      RemoveStale(run, run.project.WorkingPath(bare));
    }
  }
}

// What each module's user file held when opening copied it: the text every
// run of this working copy starts from. Taking a module back writes its
// user's file only while the file still holds that, so that no edit made
// since is lost.
void RecordUserFiles(ProjectRun& run) {
  FileRecords records;
  for (const std::string& row : run.project.modules.Rows()) {
    if (run.project.IsMissing(row) || RecordOf(records, row) != nullptr) continue;
    try {
      const auto text = run.project.files.Read(run.project.WorkingPath(row));
      records.push_back({row, run.project.ModulePath(row), static_cast<std::int64_t>(text->size()),
                         ContentHash(*text)});
    } catch (const std::exception&) {
      // A module the working folder does not hold has nothing to take back.
    }
  }
  run.project.files.WriteRecord(run.project.WorkingPath(std::string(kRunRecordName)),
                                FileRecordsText(records));
}

// Copies the project's workspace file; gives the note for the status line
// when the front end takes one and the file is missing, empty otherwise.
std::string CopyWorkspaceFile(ProjectRun& run, const std::string& name) {
  const std::string source = run.project.ProjectFolder + name;
  if (run.events.NotesOnStatusLine() && !InspectPath(FindCaseInsensitive(source)).exists) {
    return "Opened without a workspace file: " + name + " is not beside the project.";
  }
  CopyProjectFile(run, source, run.project.WorkingPath(name));
  return {};
}

}  // namespace

std::string BareName(const std::string& entry) {
  auto slash = entry.find_last_of("\\/");
  return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

std::string EntryPath(const std::string& projectFolder, const std::string& entry) {
  return EntryPath(std::string_view(projectFolder), std::string_view(entry), kHostPathStyle);
}

std::string UserFilePath(const Project& project, const std::string& module) {
  return FindCaseInsensitive(EntryPath(project.ProjectFolder, project.ModulePath(module)));
}

std::string UserFilePath(const FrmTallowmere& w, const std::string& module) {
  return UserFilePath(w.project, module);
}

std::string GetPath(ProjectRun& run, const std::string& path) {
  std::string folder;
  run.Guard("GetPath", [&] {
    run.project.ProjectFolderName.clear();
    auto i = LastSeparator(path);
    if (i == std::string::npos) return;
    folder = path.substr(0, i + 1);
    // A project directly in the file system's root has no folder name.
    if (i == 0) return;
    auto j = LastSeparator(std::string_view(path).substr(0, i));
    if (j == std::string::npos) return;
    run.project.ProjectFolderName = path.substr(j + 1, i - j - 1);
  });
  return folder;
}

bool NamesToolsFile(const std::string& name, const std::string& projectName) {
  return IsToolName(name) || (!projectName.empty() && FoldedName(name) == FoldedName(projectName));
}

bool IsWorkingName(const std::string& name, const std::string& projectName) {
  return !name.empty() && name != "." && name != ".." && !IsReservedName(name) &&
         name.find('\0') == std::string::npos && !NamesToolsFile(name, projectName);
}

std::string ShownEntry(const std::string& entry) {
  std::string shown;
  shown.reserve(entry.size());
  for (char c : entry) {
    if (c == '\0') {
      shown += "\\0";
    } else {
      shown += c;
    }
  }
  return shown;
}

bool CopyProjectFile(ProjectRun& run, const std::string& source, const std::string& destination) {
  run.events.ShowPointer(MousePointer::kHourglass);
  const bool companion = IsCompanionData(destination);
  try {
    const std::string path = FindCaseInsensitive(EntryPath(run.project.ProjectFolder, source));
    // Only a missing companion passes silently. A named pipe or a folder is
    // refused before it is opened: reading a pipe would wait for a writer
    // forever.
    const FileInfo info = InspectPath(path);
    if (!info.exists || (!info.regular && !companion)) {
      if (!companion) {
        run.MsgBox("File not found: " + ShownEntry(source), MessageIcon::kInformation, "Tallowmere");
      }
      return false;
    }
    if (!companion && IsUtf16File(path)) {
      RefuseUtf16(run, ShownEntry(source));
      return false;
    }
    run.project.files.Copy(path, destination);
    run.events.ShowPointer(MousePointer::kDefault);
    return true;
  } catch (const FileFailure& failure) {
    run.MsgBox("Cannot copy " + ShownEntry(source) + ": " + failure.Cause(), MessageIcon::kCritical,
             "Tallowmere");
  } catch (const std::exception& error) {
    run.MsgBox("Cannot copy " + ShownEntry(source) + ": " + AsFailure(error).Description(),
             MessageIcon::kCritical, "Tallowmere");
  }
  return false;
}

bool OpenWorkingCopy(const std::string& projectFile, Project& project, RunEvents& events,
                     RunResult& records) {
  ProjectRun run(project, events, records);
  bool opened = false;
  const bool ran = run.Guard("ComOpenVBP_Click", [&] {
    project.files.Clear();
    project.ClearModulePaths();
    project.missing.clear();
    project.startup = Startup::kNotSaid;
    project.cleanedElsewhere.clear();
    events.OnModulesChanged();
    project.lineTracker.Clear();
    project.ProjectFilePath = projectFile;
    project.ProjectFolder = GetPath(run, project.ProjectFilePath);
    project.CleanFolderName = "Clean_" + project.ProjectFolderName;
    const std::string name = project.ProjectFilePath.substr(project.ProjectFolder.size());
    events.ShowStatus("Opening the VB Project [" + name + "].", kDarkRed);
    // Checked before anything is made: no copy of it would be of any use.
    if (IsUtf16File(project.ProjectFilePath)) {
      RefuseUtf16(run, project.ProjectFilePath);
      events.ShowPointer(MousePointer::kDefault);
      return;
    }
    if (!TakeWorkingFolder(run)) {
      events.ShowPointer(MousePointer::kDefault);
      return;
    }
    events.ShowModulesCaption("Modules in [" + name + "] project.");
    CopyProjectFile(run, project.ProjectFilePath, project.WorkingPath(name));
    const std::string base = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
    const std::string note = CopyWorkspaceFile(run, base + "vbw");
    // A list that lacks entries (more than a list holds) would make a run
    // judge declarations without the modules that use them.
    if (!GetModulesNames(run, project.WorkingPath(name))) {
      events.ShowPointer(MousePointer::kDefault);
      return;
    }
    std::string projectText = *project.files.Read(project.WorkingPath(name));
    if (projectText.empty()) throw MakeFailure(VbError::kInputPastEnd);
    project.startup = StartupOf(projectText);
    const int n = project.modules.Count();
    Copied copied;
    for (const std::string& row : project.modules.Rows()) {
      copied.taken.insert(FoldedName(BareName(row)));
    }
    std::set<std::string> notCopied;
    for (int i = 0; i < n; ++i) {
      std::string missing = CopyModule(run, i, name, copied);
      if (!missing.empty()) notCopied.insert(std::move(missing));
    }
    project.missing = StillMissing(project, notCopied, copied);
    events.OnModulesChanged();
    CopyResources(run, projectText, name);
    RecordUserFiles(run);
    WriteCode(run, name, BareEntries(projectText, copied.renamed));
    events.ShowStatus(note, kDarkBlue);
    events.ShowPointer(MousePointer::kDefault);
    opened = true;
  });
  // After a failed open the boxes stay disabled, but the pointer is an arrow.
  if (!ran) events.ShowPointer(MousePointer::kDefault);
  return opened;
}

bool OpenProjectFile(const std::string& path, const std::string& workingFolder, Project& project,
                     RunEvents& events, RunResult& records) {
  project.workingFolderChoice = WorkingFolderChoice(workingFolder);
  // A dialog hands over the full path; so must every other way in, or the
  // working folder would be named after the wrong folder.
  return OpenWorkingCopy(FullPath(path), project, events, records);
}

void ComOpenVBP_Click(FrmTallowmere& w, const ProjectChooser& chooser) {
  bool opened = w.Guard("ComOpenVBP_Click", [&] {
    w.SetStatusText("");
    w.ResetProgress();
    w.ChecksEnabled(false);
    w.SetPointer(MousePointer::kHourglass);
    std::optional<std::string> chosen = chooser ? chooser() : std::nullopt;
    if (!chosen) {
      w.ChecksEnabled(w.ListModules().Count() > 0);
      w.SetPointer(MousePointer::kDefault);
      return;
    }
    RunResult records;
    if (OpenWorkingCopy(*chosen, w.project, w, records)) w.ChecksEnabled(true);
  });
  // After a failed open the boxes stay disabled, but the pointer is an arrow.
  if (!opened) w.SetPointer(MousePointer::kDefault);
}

void mnuFileOpenProject_Click(FrmTallowmere& w, const ProjectChooser& chooser) {
  w.Guard("mnuFileOpenProject_Click", [&] { ComOpenVBP_Click(w, chooser); });
}

std::string FullPath(const std::string& path) { return path.empty() ? path : AbsolutePath(path); }

std::string WorkingFolderChoice(const std::string& workingFolder) {
  std::string folder = FullPath(workingFolder);
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  return folder;
}

void OpenProject(FrmTallowmere& w, const std::string& path, const std::string& workingFolder) {
  const std::string full = FullPath(path);
  w.workingFolderChoice = WorkingFolderChoice(workingFolder);
  ComOpenVBP_Click(w, [&]() -> std::optional<std::string> { return full; });
}

}  // namespace tallowmere
