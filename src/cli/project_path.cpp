#include "cli/project_path.h"

#include <filesystem>
#include <system_error>

#include "cli/cli_front_end.h"
#include "core/run/code_page.h"

namespace tallowmere {

std::string ProjectPathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const std::string shown = DisplayText(path);
  if (!fs::exists(status)) return "project file not found: " + shown;
  if (fs::is_directory(status)) return "is a folder: " + shown;
  const bool vbpName = path.size() > 4 && UpperCase(path.substr(path.size() - 4)) == ".VBP";
  if (!fs::is_regular_file(status) || !vbpName) return "not a VB6 project file (.vbp): " + shown;
  return "";
}

}  // namespace tallowmere
