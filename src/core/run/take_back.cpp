/*
 * Writes working copies back over the user's files and can undo that. Before anything is written,
 * each user's file is checked against what opening recorded of it, and any refusal stops the whole
 * plan. TakeBack copies every file it will replace into "Taken back" first, then writes them one
 * by one and rewrites the taken-back record after each, so a stop midway leaves an accurate
 * record. UndoTakeBack reads that record, checks each file still holds what was written, and puts
 * the kept copies back, shrinking the record as it goes. AttachWorkingCopy and ChangedModules let
 * a later session find the working folder and list what differs.
 */
#include "core/run/take_back.h"

#include <functional>
#include <optional>
#include <string_view>

#include "core/files/file_failure.h"
#include "core/files/file_system.h"
#include "core/files/folder_handle.h"
#include "core/files/path_style.h"
#include "core/project/line_diff.h"
#include "core/project_run/project.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

// The lines after adds to before and removes from it.
std::pair<int, int> LineChanges(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> a = LinesWithoutEnds(before);
  const std::vector<std::string_view> b = LinesWithoutEnds(after);
  int added = 0, removed = 0;
  // There is no replace step, so a changed line counts once each way: a = {x, y} and b = {x, z}
  // give {1, 1}.
  for (const EditStep step : ShortestLineEdit(a, b)) {
    if (step == EditStep::kInsert) ++added;
    if (step == EditStep::kDelete) ++removed;
  }
  return {added, removed};
}

// The text in the line ends of model: a file kept with LF ends (a checkout
// from version control) gets its text back with LF ends, as the user had it.
std::string InLineEndsOf(std::string_view text, std::string_view model) {
  // The model is LF-only when it has a line feed and no CRLF; a model with no line ends keeps the
  // text as it is. For model "a\nb\n", the text "a\r\nb\r\n" gives "a\nb\n".
  const bool lfOnly = model.find('\n') != std::string_view::npos &&
                      model.find("\r\n") == std::string_view::npos;
  if (!lfOnly) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// One user's file as it stands, read through its folder's handle: nothing,
// after saying why in refused, when it is gone, a link or no plain file.
std::optional<std::string> ReadUserFile(const std::string& path, std::vector<std::string>& refused) {
  try {
    const FolderHandle folder = FolderHandle::Open(FolderOf(path));
    // The file is inspected by its name in the folder handle, and only a regular file is read.
    const FileInfo info = folder.Inspect(NameOf(path));
    if (!info.exists) {
      refused.push_back(path + " is gone");
    } else if (!info.regular) {
      refused.push_back(path + " is a link or no plain file, which is never written through");
    } else {
      return folder.Read(NameOf(path));
    }
  } catch (const FileFailure& failure) {
    refused.push_back(path + " cannot be read: " + failure.Cause());
  }
  return std::nullopt;
}

// A file to write: its record, where it is, what it holds and what it gets.
struct Planned {
  FileRecord record;
  std::string path;
  std::string now;
  std::string text;
};

// Writes each planned file through its folder's handle, noting each in
// taken once written: a failure midway leaves the record of what was.
void WritePlanned(const std::vector<Planned>& plan, TakeBackOutcome& outcome,
                  const std::function<void(const Planned&)>& written) {
  for (const Planned& file : plan) {
    try {
      FolderHandle::Open(FolderOf(file.path)).Replace(NameOf(file.path), file.text);
    } catch (const FileFailure& failure) {
      outcome.refused.push_back(file.path + " could not be written: " + failure.Cause());
      // The first failure stops the writing: files after it stay untouched, and those before it
      // stay written and noted.
      return;
    }
    outcome.written.push_back(file.path);
    // The callback runs after each success, so the undo record follows the files written.
    written(file);
  }
}

FolderHandle TakenBackFolder(Project& project) {
  const std::string folder = project.WorkingPath(kTakenBackFolderName);
  CreateFolder(folder);
  return FolderHandle::Open(folder);
}

}  // namespace

FileRecords OpeningRecord(Project& project) {
  // With no record in the working folder the result is empty, and take back then has no row it
  // accepts.
  const auto text = project.files.ReadRecord(project.WorkingPath(std::string(kRunRecordName)));
  return text ? ParseFileRecords(*text) : FileRecords{};
}

std::string UserFileOf(const Project& project, const FileRecord& record) {
  // The project's entry is turned into a path from the project folder and then found in any letter
  // case.
  return FindCaseInsensitive(EntryPath(project.ProjectFolder, record.userPath));
}

std::string AttachWorkingCopy(const std::string& projectFile, const std::string& workingFolder,
                              Project& project) {
  // The same project paths an opening would set are filled in, so WorkingFolder gives the folder
  // that opening used.
  project.ProjectFilePath = FullPath(projectFile);
  const std::size_t slash = LastSeparator(project.ProjectFilePath);
  // The path is cut after its last separator, so ProjectFolder keeps it at its end: "/p/App.vbp"
  // gives "/p/".
  project.ProjectFolder = project.ProjectFilePath.substr(0, slash + 1);
  project.ProjectFolderName = NameOf(FolderOf(project.ProjectFilePath));
  project.CleanFolderName = "Clean_" + project.ProjectFolderName;
  project.workingFolderChoice = WorkingFolderChoice(workingFolder);
  const std::string folder = project.WorkingFolder();
  // The checks run in order (folder exists, lock taken, opening's record present), and the first
  // that fails gives the reason.
  if (!InspectPath(folder).folder) return "there is no working copy at " + folder + " to take back from";
  try {
    // A false from OpenFolder is reported as another run holding the folder.
    if (!project.files.OpenFolder(folder, project.folderLockWait)) {
      return "the working folder " + folder + " is in use by another run of Tallowmere";
    }
  } catch (const FileFailure& failure) {
    return "cannot open the working folder " + folder + ": " + failure.Cause();
  }
  if (!project.files.ReadRecord(project.WorkingPath(std::string(kRunRecordName)))) {
    return folder + " keeps no record of the files its opening read; run the project again first";
  }
  return {};
}

std::vector<ChangedModule> ChangedModules(Project& project) {
  std::vector<ChangedModule> changed;
  for (const FileRecord& record : OpeningRecord(project)) {
    try {
      const auto working = project.files.Read(project.WorkingPath(record.row));
      const std::string user = ReadWholeFile(UserFileOf(project, record));
      const auto [added, removed] = LineChanges(user, *working);
      // A module whose sides differ in no line is left out.
      if (added > 0 || removed > 0) changed.push_back({record.row, record.userPath, added, removed});
    } catch (const std::exception&) {
      // A side that cannot be read has no change to show.
    }
  }
  return changed;
}

TakeBackOutcome TakeBack(Project& project, const std::vector<std::string>& rows) {
  TakeBackOutcome outcome;
  const FileRecords records = OpeningRecord(project);
  std::vector<std::string> wanted = rows;
  // When no rows are asked for, every changed module is taken.
  if (wanted.empty()) {
    for (const ChangedModule& module : ChangedModules(project)) wanted.push_back(module.row);
  }
  std::vector<Planned> plan;
  for (const std::string& row : wanted) {
    const FileRecord* record = RecordOf(records, row);
    if (record == nullptr) {
      outcome.refused.push_back(row + " is no module the working copy was opened with");
      continue;
    }
    const std::string path = UserFileOf(project, *record);
    std::optional<std::string> now = ReadUserFile(path, outcome.refused);
    if (!now) continue;
    // A file edited since opening read it is refused rather than overwritten.
    if (!Matches(*record, *now)) {
      outcome.refused.push_back(path + " has changed since the run read it; it keeps your changes");
      continue;
    }
    std::string text = InLineEndsOf(*project.files.Read(project.WorkingPath(row)), *now);
    // If the working copy, in the user's line ends, equals the user's text, there is nothing to
    // write and the file is left out of the plan.
    if (text != *now) plan.push_back({*record, path, std::move(*now), std::move(text)});
  }
  // Any refusal, or an empty plan, returns before a single write, and no "Taken back" folder is
  // made then.
  if (!outcome.refused.empty() || plan.empty()) return outcome;
  // Every copy is made before any file is replaced, so that an undo has them all.
  const FolderHandle kept = TakenBackFolder(project);
  // Copies are named by row, so taking the same row back again replaces its earlier copy.
  for (const Planned& file : plan) kept.Replace(file.record.row, file.now);
  // The existing record is loaded so that rows taken back earlier stay in it; a row taken again
  // keeps one entry.
  FileRecords taken = TakenBack(project);
  WritePlanned(plan, outcome, [&](const Planned& file) {
    std::erase_if(taken, [&](const FileRecord& t) { return t.row == file.record.row; });
    // The size and hash are of the text written, so the undo can tell whether the user changed the
    // file since.
    taken.push_back({file.record.row, file.record.userPath,
                     static_cast<std::int64_t>(file.text.size()), ContentHash(file.text)});
    kept.Replace(std::string(kTakenBackRecordName), FileRecordsText(taken));
  });
  return outcome;
}

FileRecords TakenBack(Project& project) {
  const std::string folder = project.WorkingPath(kTakenBackFolderName);
  if (!InspectPath(folder).folder) return {};
  const FolderHandle kept = FolderHandle::Open(folder);
  // A missing folder or record means nothing was taken back.
  if (!kept.Inspect(std::string(kTakenBackRecordName)).regular) return {};
  return ParseFileRecords(kept.Read(std::string(kTakenBackRecordName)));
}

TakeBackOutcome UndoTakeBack(Project& project) {
  TakeBackOutcome outcome;
  const FileRecords taken = TakenBack(project);
  if (taken.empty()) return outcome;
  const FolderHandle kept = FolderHandle::Open(project.WorkingPath(kTakenBackFolderName));
  std::vector<Planned> plan;
  for (const FileRecord& record : taken) {
    const std::string path = UserFileOf(project, record);
    std::optional<std::string> now = ReadUserFile(path, outcome.refused);
    if (!now) continue;
    // Each file must still hold what take back wrote into it.
    if (!Matches(record, *now)) {
      outcome.refused.push_back(path + " has changed since it was taken back; it keeps your changes");
      continue;
    }
    // The text put back is the kept copy, read by its row name.
    plan.push_back({record, path, std::move(*now), kept.Read(record.row)});
  }
  if (!outcome.refused.empty()) return outcome;
  FileRecords left = taken;
  // Each file put back leaves the record, which is rewritten after each write, so a stop midway
  // leaves just the rows still to undo.
  WritePlanned(plan, outcome, [&](const Planned& file) {
    std::erase_if(left, [&](const FileRecord& t) { return t.row == file.record.row; });
    kept.Replace(std::string(kTakenBackRecordName), FileRecordsText(left));
  });
  // Once every row is back, the record is removed, so TakenBack gives empty and a second undo
  // writes nothing; the kept copies stay in the folder.
  if (left.empty()) kept.Remove(std::string(kTakenBackRecordName));
  return outcome;
}

}  // namespace tallowmere
