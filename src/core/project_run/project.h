#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/project/module_list.h"
#include "core/project/project_file.h"
#include "core/project/working_files.h"
#include "core/project_run/line_tracker.h"

namespace tallowmere {

class UsageIndexCache;

// A project as opening leaves it: where the user's project file is, its
// working copy and the module list read from it. Runs read and write only
// the working copy; the user's files are read to place the findings.
struct Project {
  Project() = default;
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  std::string ProjectFilePath;
  std::string ProjectFolder;  // ends in the folder separator
  std::string ProjectFolderName;
  std::string CleanFolderName;
  // Where the project opens into: an absolute folder, or empty for "Clean_"
  // and the project folder's name beside the project.
  std::string workingFolderChoice;
  // How long opening waits for another run to leave the working folder
  // before it gives up.
  std::chrono::milliseconds folderLockWait{3000};

  WorkingFiles files;
  // The module list, sorted as the window's list box sorts.
  ModuleList modules;
  // Where the program starts, as the project file says: Sub Main is used
  // only when the program starts there.
  Startup startup = Startup::kNotSaid;
  // Follows lines and findings from the user's files through the stages,
  // from one run to the next.
  LineTracker lineTracker;
  // The word indexes of the modules the Public analysis reads, kept from one
  // module to the next (and one run to the next) so that each version of a
  // file is indexed once.
  std::shared_ptr<UsageIndexCache> usageIndexes;

  // The working folder and a file's working path in it.
  std::string WorkingFolder() const;
  std::string WorkingPath(const std::string& fileName) const;

  // A module's file as the project lists it, relative to the project's
  // folder with "/" ("../Shared/Tools.bas"), by its row's text; the row
  // itself when opening did not record one.
  const std::string& ModulePath(const std::string& row) const;
  void SetModulePath(const std::string& row, std::string path) {
    modulePaths_[row] = std::move(path);
  }
  void ClearModulePaths() { modulePaths_.clear(); }

  // The rows whose modules opening could not copy (missing, refused, not
  // readable): no stage goes through them, and the Public analysis, which
  // cannot see their uses, judges nothing while they are missing.
  std::set<std::string> missing;
  bool IsMissing(const std::string& row) const { return missing.count(row) != 0; }

  // The rows whose modules an earlier project of a group cleaned, each with
  // that project's file: their working files are that project's cleaned
  // copies, which no stage goes through again, so that a module two projects
  // list gets the same verdicts in both. The Public analysis reads them as
  // the project's other modules.
  std::map<std::string, std::string> cleanedElsewhere;
  bool IsCleanedElsewhere(const std::string& row) const {
    return cleanedElsewhere.count(row) != 0;
  }

 private:
  std::map<std::string, std::string> modulePaths_;
};

}  // namespace tallowmere
