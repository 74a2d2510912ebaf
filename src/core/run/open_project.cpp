#include "core/run/open_project.h"

#include <filesystem>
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
#include "core/form/write_code.h"
#include "core/project/name_folding.h"
#include "core/project/project_file.h"
#include "core/run/module_names.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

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

void RefuseUtf16(FrmTallowmere& w, const std::string& shown) {
  w.MsgBox(shown + " is UTF-16 text; VB6 reads ANSI text", MessageIcon::kCritical, "Tallowmere");
}

// Makes the working folder if it is missing, opens it and takes its lock.
// False, with a message shown, when opening must stop before any copy.
bool TakeWorkingFolder(FrmTallowmere& w) {
  const std::string folder = w.WorkingFolder();
  // A link or a file where the folder belongs fails with 75.
  CreateFolder(folder);
  try {
    if (w.files.OpenFolder(folder, w.folderLockWait)) return true;
    w.MsgBox("The working folder " + folder +
                 " is in use by another run of Tallowmere; nothing was changed. "
                 "Try again when that run is over.",
             MessageIcon::kCritical, "Tallowmere");
  } catch (const FileFailure& failure) {
    if (failure.Number() == 75 || failure.Number() == 76) throw;
    // The lock file is the first thing made in the folder.
    w.MsgBox("Cannot write in the working folder " + folder + ": " + failure.Cause(),
             MessageIcon::kCritical, "Tallowmere");
  }
  return false;
}

// A module that could not be copied must not leave the copy of an earlier
// opening in its place: the run would clean that as if it were the user's
// latest code. A copy made by this opening (a shared bare name) stays.
void RemoveStale(FrmTallowmere& w, const std::string& destination) {
  try {
    w.files.Remove(destination);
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
void RenameCompanionReferences(FrmTallowmere& w, const std::string& fileName,
                               const std::string& oldData, const std::string& newData) {
  std::string text = *w.files.Read(w.WorkingPath(fileName));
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
  WriteWorkingFile(w, fileName, std::move(out));
}

// Two entries in different folders may name files of one bare name, which
// the working folder can hold only once: the later row's file is copied
// under a name of its own, and the copied project file names it so. The
// same file listed twice is copied once. Gives the name to copy under.
std::string NameInWorkingFolder(FrmTallowmere& w, const std::string& source,
                                const std::string& bare, const std::string& projectName,
                                Copied& copied) {
  const std::string found = FindCaseInsensitive(EntryPath(w.state.ProjectFolder, source));
  const auto [owner, first] = copied.owners.emplace(FoldedName(bare), found);
  // A missing file leaves the name to the copy made under it.
  if (first || owner->second == found || !InspectPath(found).regular) return bare;
  std::string name = FreeName(bare, copied, projectName);
  copied.taken.insert(FoldedName(name));
  copied.owners.emplace(FoldedName(name), found);
  copied.renamed[source] = name;
  w.MsgBox("Two modules have the same file name " + bare + "; " + ShownEntry(source) +
               " is copied as " + name + ".",
           MessageIcon::kInformation, "Tallowmere");
  return name;
}

// Gives the row's name when its module could not be copied, empty when it was.
std::string CopyModule(FrmTallowmere& w, int row, const std::string& projectName, Copied& copied) {
  const std::string source = w.ListModules().Row(row);
  std::string entry = BareName(source);
  // Only a plain file name may land in the working folder, and none of the
  // tool's own files.
  if (source.find('\0') != std::string::npos || !IsWorkingName(entry, projectName)) {
    w.EditModules().SetRow(row, entry);
    w.MsgBox("File not found: " + ShownEntry(source), MessageIcon::kInformation, "Tallowmere");
    return entry;
  }
  entry = NameInWorkingFolder(w, source, entry, projectName, copied);
  w.EditModules().SetRow(row, entry);
  const std::string destination = w.WorkingPath(entry);
  const bool moduleCopied = CopyProjectFile(w, source, destination);
  if (moduleCopied) {
    copied.destinations.insert(destination);
    w.SetModulePath(entry, ProjectRelativePath(w.state.ProjectFolder, source));
  } else if (copied.destinations.count(destination) == 0) {
    RemoveStale(w, destination);
  }
  for (const auto& companion : kCompanions) {
    if (!EndsWithNoCase(source, companion.module)) continue;
    const std::string data = BareName(source.substr(0, source.size() - 3) + companion.data);
    const std::string copiedData = entry.substr(0, entry.size() - 3) + companion.data;
    const bool dataCopied =
        CopyProjectFile(w, source.substr(0, source.size() - 3) + companion.data,
                        destination.substr(0, destination.size() - 3) + companion.data);
    if (moduleCopied && dataCopied && data != copiedData) {
      RenameCompanionReferences(w, entry, data, copiedData);
    }
  }
  // Another entry of the same bare name may have been copied there.
  return copied.destinations.count(destination) == 0 ? entry : std::string();
}

// The rows whose files are not in the working folder once every module was
// copied: a later entry of the same bare name may have filled one's place.
std::set<std::string> StillMissing(FrmTallowmere& w, const std::set<std::string>& notCopied,
                                   const Copied& copied) {
  std::set<std::string> missing;
  for (const std::string& row : notCopied) {
    if (copied.destinations.count(w.WorkingPath(row)) == 0) missing.insert(row);
  }
  return missing;
}

// The resource files the project names, copied beside the modules under
// their bare names: without them VB cannot load the working copy.
void CopyResources(FrmTallowmere& w, std::string_view projectText, const std::string& projectName) {
  for (const std::string& source : ResourceEntries(projectText)) {
    const std::string bare = BareName(source);
    if (source.find('\0') != std::string::npos || !IsWorkingName(bare, projectName)) {
      w.MsgBox("File not found: " + ShownEntry(source), MessageIcon::kInformation, "Tallowmere");
      continue;
    }
    if (!CopyProjectFile(w, source, w.WorkingPath(bare))) RemoveStale(w, w.WorkingPath(bare));
  }
}

}  // namespace

std::string BareName(const std::string& entry) {
  auto slash = entry.find_last_of("\\/");
  return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

std::string EntryPath(const std::string& projectFolder, const std::string& entry) {
  return EntryPath(std::string_view(projectFolder), std::string_view(entry), kHostPathStyle);
}

std::string FindCaseInsensitive(const std::string& path) {
  // Windows' file systems look names up without regard to case themselves.
  if (kHostPathStyle == PathStyle::kWindows || InspectPath(path).exists) return path;
  fs::path found = path.starts_with("/") ? fs::path("/") : fs::path(".");
  for (const auto& part : fs::path(path).relative_path()) {
    fs::path exact = found / part;
    if (InspectPath(exact.string()).exists || part == "." || part == "..") {
      found = exact;
      continue;
    }
    const std::u32string wanted = FoldedName(part.string());
    // Of several names that differ only in case, the first in byte order, so
    // that every run picks the same one.
    std::string match;
    for (std::string& name : FolderNames(found.string())) {
      if (FoldedName(name) == wanted && (match.empty() || name < match)) match = std::move(name);
    }
    if (match.empty()) return path;
    found /= match;
  }
  return found.string();
}

std::string UserFilePath(const FrmTallowmere& w, const std::string& module) {
  return FindCaseInsensitive(EntryPath(w.state.ProjectFolder, w.ModulePath(module)));
}

std::string GetPath(FrmTallowmere& w, const std::string& path) {
  std::string folder;
  w.Guard("GetPath", [&] {
    w.state.ProjectFolderName.clear();
    auto i = LastSeparator(path);
    if (i == std::string::npos) return;
    folder = path.substr(0, i + 1);
    // A project directly in the file system's root has no folder name.
    if (i == 0) return;
    auto j = LastSeparator(std::string_view(path).substr(0, i));
    if (j == std::string::npos) return;
    w.state.ProjectFolderName = path.substr(j + 1, i - j - 1);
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

bool CopyProjectFile(FrmTallowmere& w, const std::string& source, const std::string& destination) {
  w.SetPointer(MousePointer::kHourglass);
  const bool companion = IsCompanionData(destination);
  try {
    const std::string path = FindCaseInsensitive(EntryPath(w.state.ProjectFolder, source));
    // Only a missing companion passes silently. A named pipe or a folder is
    // refused before it is opened: reading a pipe would wait for a writer
    // forever.
    const FileInfo info = InspectPath(path);
    if (!info.exists || (!info.regular && !companion)) {
      if (!companion) {
        w.MsgBox("File not found: " + ShownEntry(source), MessageIcon::kInformation, "Tallowmere");
      }
      return false;
    }
    if (!companion && IsUtf16File(path)) {
      RefuseUtf16(w, ShownEntry(source));
      return false;
    }
    w.files.Copy(path, destination);
    w.SetPointer(MousePointer::kDefault);
    return true;
  } catch (const FileFailure& failure) {
    w.MsgBox("Cannot copy " + ShownEntry(source) + ": " + failure.Cause(), MessageIcon::kCritical,
             "Tallowmere");
  } catch (const std::exception& error) {
    w.MsgBox("Cannot copy " + ShownEntry(source) + ": " + AsFailure(error).Description(),
             MessageIcon::kCritical, "Tallowmere");
  }
  return false;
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
    w.files.Clear();
    w.ClearModulePaths();
    w.SetMissingModules({});
    w.lineTracker.Clear();
    w.state.ProjectFilePath = *chosen;
    w.state.ProjectFolder = GetPath(w, w.state.ProjectFilePath);
    w.state.CleanFolderName = "Clean_" + w.state.ProjectFolderName;
    const std::string name = w.state.ProjectFilePath.substr(w.state.ProjectFolder.size());
    w.SetStatus("Opening the VB Project [" + name + "].", kDarkRed);
    // Checked before anything is made: no copy of it would be of any use.
    if (IsUtf16File(w.state.ProjectFilePath)) {
      RefuseUtf16(w, w.state.ProjectFilePath);
      w.SetPointer(MousePointer::kDefault);
      return;
    }
    if (!TakeWorkingFolder(w)) {
      w.SetPointer(MousePointer::kDefault);
      return;
    }
    w.SetModulesCaption("Modules in [" + name + "] project.");
    CopyProjectFile(w, w.state.ProjectFilePath, w.WorkingPath(name));
    const std::string base = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
    CopyProjectFile(w, w.state.ProjectFolder + base + "vbw", w.WorkingPath(base + "vbw"));
    // A list that lacks entries (more than a list holds) would make a run
    // judge declarations without the modules that use them.
    if (!GetModulesNames(w, w.WorkingPath(name))) {
      w.SetPointer(MousePointer::kDefault);
      return;
    }
    std::string projectText = *w.files.Read(w.WorkingPath(name));
    if (projectText.empty()) throw MakeFailure(VbError::kInputPastEnd);
    const int n = w.ListModules().Count();
    Copied copied;
    for (const std::string& row : w.ListModules().Rows()) {
      copied.taken.insert(FoldedName(BareName(row)));
    }
    std::set<std::string> notCopied;
    for (int i = 0; i < n; ++i) {
      std::string missing = CopyModule(w, i, name, copied);
      if (!missing.empty()) notCopied.insert(std::move(missing));
    }
    w.SetMissingModules(StillMissing(w, notCopied, copied));
    CopyResources(w, projectText, name);
    WriteCode(w, name, BareEntries(projectText, copied.renamed));
    w.SetStatus("", kDarkBlue);
    w.SetPointer(MousePointer::kDefault);
    w.ChecksEnabled(true);
  });
  // After a failed open the boxes stay disabled, but the pointer is an arrow.
  if (!opened) w.SetPointer(MousePointer::kDefault);
}

void mnuFileOpenProject_Click(FrmTallowmere& w, const ProjectChooser& chooser) {
  w.Guard("mnuFileOpenProject_Click", [&] { ComOpenVBP_Click(w, chooser); });
}

std::string FullPath(const std::string& path) { return path.empty() ? path : AbsolutePath(path); }

void OpenProject(FrmTallowmere& w, const std::string& path, const std::string& workingFolder) {
  // A dialog hands over the full path; so must every other way in, or the
  // working folder would be named after the wrong folder.
  const std::string full = FullPath(path);
  std::string folder = FullPath(workingFolder);
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  w.workingFolderChoice = folder;
  ComOpenVBP_Click(w, [&]() -> std::optional<std::string> { return full; });
}

}  // namespace tallowmere
