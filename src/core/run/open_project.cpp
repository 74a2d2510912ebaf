#include "core/run/open_project.h"

#include <filesystem>

#include "core/base/code_page.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"
#include "core/form/write_code.h"
#include "core/project/project_file.h"
#include "core/run/module_names.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

bool EndsWithNoCase(const std::string& text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return UpperCase(std::string_view(text).substr(text.size() - ending.size())) == ending;
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (true) {
    std::size_t next = text.find(from, at);
    if (next == std::string::npos) break;
    out.append(text, at, next - at);
    out += to;
    at = next + from.size();
  }
  out.append(text, at, std::string::npos);
  return out;
}

// Companion data files: a form's .frx, a user control's .ctx, a property
// page's .pgx and a designer's .dsx. A missing one is no fault.
struct Companion {
  const char* module;
  const char* data;
};
constexpr Companion kCompanions[] = {
    {"FRM", "frx"}, {"CTL", "ctx"}, {"PAG", "pgx"}, {"DSR", "dsx"}};

bool IsCompanionData(const std::string& destination) {
  for (const auto& companion : kCompanions) {
    if (EndsWithNoCase(destination, UpperCase(companion.data))) return true;
  }
  return false;
}

void MakeWorkingFolder(const std::string& folder) {
  FileInfo info = InspectPath(folder);
  if (info.exists) {
    // A file where the working folder belongs: nothing could be copied.
    if (!info.folder) throw MakeFailure(VbError::kPathFileAccess);
    return;
  }
  CreateFolder(folder);
}

// Two entries in different folders may name files of one bare name: the
// working folder can hold only one of them, the one copied last. Saying so
// keeps the other module's absence from going unnoticed.
void WarnOfSharedName(FrmTallowmere& w, int row, const std::string& source) {
  const std::string& bare = w.ListModules().Row(row);
  bool shared = false;
  for (int earlier = 0; earlier < row && !shared; ++earlier) {
    shared = w.ListModules().Row(earlier) == bare;
  }
  if (!shared ||
      !InspectPath(FindCaseInsensitive(EntryPath(w.state.ProjectFolder, source))).regular) {
    return;
  }
  w.MsgBox("Two modules have the same file name " + bare + "; only the copy of " + source +
               " is kept in the working folder.",
           MessageIcon::kInformation, "Tallowmere");
}

// Where the module's file stands, as found, relative to the project folder.
std::string ProjectRelativePath(const std::string& projectFolder, const std::string& entry) {
  const fs::path found = FindCaseInsensitive(EntryPath(projectFolder, entry));
  std::string base = projectFolder;
  while (base.size() > RootLength(base) && IsSeparator(base.back())) base.pop_back();
  return found.lexically_normal().lexically_relative(base).generic_string();
}

void CopyModule(FrmTallowmere& w, int row, std::string& projectText) {
  std::string entry = w.ListModules().Row(row);
  const std::string source = entry;
  if (entry.find_first_of("\\/") != std::string::npos) {
    std::string bare = BareName(entry);
    w.EditModules().SetRow(row, bare);
    projectText = ReplaceAll(projectText, entry, bare);
    entry = bare;
  }
  // Only a plain file name may land in the working folder.
  if (entry.empty() || entry == "." || entry == ".." || IsReservedName(entry)) {
    w.MsgBox("File not found: " + source, MessageIcon::kInformation, "Tallowmere");
    return;
  }
  const std::string destination = w.WorkingPath(entry);
  CopyProjectFile(w, source, destination);
  w.SetModulePath(entry, ProjectRelativePath(w.state.ProjectFolder, source));
  WarnOfSharedName(w, row, source);
  for (const auto& companion : kCompanions) {
    if (!EndsWithNoCase(source, companion.module)) continue;
    CopyProjectFile(w, source.substr(0, source.size() - 3) + companion.data,
                    destination.substr(0, destination.size() - 3) + companion.data);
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
    const std::string wanted = LowerCase(part.string());
    // Of several names that differ only in case, the first in byte order, so
    // that every run picks the same one.
    std::string match;
    for (std::string& name : FolderNames(found.string())) {
      if (LowerCase(name) == wanted && (match.empty() || name < match)) match = std::move(name);
    }
    if (match.empty()) return path;
    found /= match;
  }
  return found.string();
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

void CopyProjectFile(FrmTallowmere& w, const std::string& source, const std::string& destination) {
  w.SetPointer(MousePointer::kHourglass);
  try {
    w.files.Copy(FindCaseInsensitive(EntryPath(w.state.ProjectFolder, source)), destination);
    w.SetPointer(MousePointer::kDefault);
  } catch (const std::exception&) {
    if (!IsCompanionData(destination)) {
      w.MsgBox("File not found: " + source, MessageIcon::kInformation, "Tallowmere");
    }
  }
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
    w.lineTracker.Clear();
    w.state.ProjectFilePath = *chosen;
    w.state.ProjectFolder = GetPath(w, w.state.ProjectFilePath);
    w.state.CleanFolderName = "Clean_" + w.state.ProjectFolderName;
    const std::string name = w.state.ProjectFilePath.substr(w.state.ProjectFolder.size());
    w.SetStatus("Opening the VB Project [" + name + "].", kDarkRed);
    MakeWorkingFolder(w.WorkingFolder());
    w.SetModulesCaption("Modules in [" + name + "] project.");
    CopyProjectFile(w, w.state.ProjectFilePath, w.WorkingPath(name));
    const std::string base = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
    CopyProjectFile(w, w.state.ProjectFolder + base + "vbw", w.WorkingPath(base + "vbw"));
    GetModulesNames(w, w.WorkingPath(name));
    std::string projectText = *w.files.Read(w.WorkingPath(name));
    if (projectText.empty()) throw MakeFailure(VbError::kInputPastEnd);
    const int n = w.ListModules().Count();
    for (int i = 0; i < n; ++i) CopyModule(w, i, projectText);
    WriteCode(w, name, projectText);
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
