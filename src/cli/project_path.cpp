#include "cli/project_path.h"

#include "core/base/display_text.h"
#include "core/base/code_page.h"
#include "core/files/file_system.h"
#include "core/project/group_file.h"

namespace tallowmere {

std::string ProjectPathProblem(const std::string& path) {
  // Through the engine's file layer, which reads a UTF-8 path on Windows as
  // the wide calls need it.
  const FileInfo info = InspectPath(path);
  const std::string shown = DisplayText(path);
  if (!info.exists) return "project file not found: " + shown;
  if (info.folder) return "is a folder: " + shown;
  const bool vbpName = path.size() > 4 && UpperCase(path.substr(path.size() - 4)) == ".VBP";
  if (!info.regular || !(vbpName || IsGroupFileName(path))) {
    return "not a VB6 project file (.vbp) or project group (.vbg): " + shown;
  }
  return "";
}

}  // namespace tallowmere
