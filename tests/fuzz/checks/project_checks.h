#pragma once

// Invariants of the project-file reader and of opening a project: the module
// list holds exactly the entries the file names, and opening writes nothing
// but the working folder.

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/files/folder_handle.h"
#include "core/project/module_list.h"
#include "core/run/module_names.h"
#include "core/run/open_project.h"
#include "fuzz/checks/model.h"
#include "fuzz/checks/text_rows.h"
#include "support/form_run.h"

namespace tallowmere::fuzz {

namespace fs = std::filesystem;

// A scratch folder for the life of the process, holding one project at a
// time; TMPDIR decides where it goes.
class Sandbox {
 public:
  Sandbox() {
#ifdef _WIN32
    // No mkdtemp on Windows: a random name, taken only when it is free.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      fs::path folder = fs::temp_directory_path() / ("tallowmere-fuzz-" + std::to_string(random()));
      std::error_code error;
      if (fs::create_directory(folder, error)) path_ = folder.string();
    }
    if (path_.empty()) throw std::runtime_error("no scratch folder");
#else
    std::string pattern = (fs::temp_directory_path() / "tallowmere-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
#endif
  }
  ~Sandbox() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline void PutFile(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file and folder under root with its bytes, leaving out the folder
// skip.
inline std::map<std::string, std::string> Tree(const std::string& root, const std::string& skip) {
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->path() == skip) {
      it.disable_recursion_pending();
      continue;
    }
    std::string bytes = "<folder>";
    if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    tree[it->path().string()] = std::move(bytes);
  }
  return tree;
}

// The rows a project file's lines give, worked out independently of the
// reader: the text after the first "=" for forms, property pages, designers,
// user controls and user documents, the text after the first "; " for modules and classes
// (the line less its first character when there is none).
inline std::vector<std::string> ExpectedRows(std::string_view text) {
  std::vector<std::string> rows;
  for (const std::string& line : ReadLines(text)) {
    for (std::string_view key :
         {"Form=", "PropertyPage=", "Designer=", "UserControl=", "UserDocument="}) {
      if (line.starts_with(key)) rows.push_back(line.substr(line.find('=') + 1));
    }
    if (line.starts_with("Module=") || line.starts_with("Class=")) {
      const auto q = line.find("; ");
      rows.push_back(line.substr(q == line.npos ? 1 : q + 2));
    }
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// An entry the check lets the opening copy from: it resolves to the sandbox
// or inside it and holds no control character, so that a fuzzed entry never
// reads the machine's own files.
inline bool StaysInside(const std::string& folder, const std::string& sandbox,
                        const std::string& entry) {
  for (char c : entry) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  const std::string resolved = fs::path(EntryPath(folder, entry)).lexically_normal().string();
  return resolved == sandbox || resolved.starts_with(sandbox + "/");
}

inline void CheckProjectFile(std::string_view input) {
  static const Sandbox sandbox;
  const std::string root = sandbox.Path();
  std::error_code error;
  for (const auto& item : fs::directory_iterator(root)) fs::remove_all(item.path(), error);
  const std::string folder = root + "/Billing/";
  const std::string project = folder + "Billing.vbp";
  const std::string working = folder + "Clean_Billing";
  PutFile(project, input);
  PutFile(folder + "Billing.vbw", "Billing = 0, 0, 0, 0, C\r\n");
  PutFile(folder + "modTax.bas", "Attribute VB_Name = \"modTax\"\r\n");
  PutFile(folder + "Forms/frmMain.frm", "VERSION 5.00\r\nBegin VB.Form frmMain\r\nEnd\r\n");
  PutFile(folder + "Forms/frmMain.frx", std::string("\x01\x00\xFF", 3));
  PutFile(root + "/Shared/Tools.bas", "Attribute VB_Name = \"Tools\"\r\n");
  // A named pipe where a module may be listed, and for some inputs a link
  // where the working folder belongs: neither may block the opening or let
  // it write outside the working folder.
#ifndef _WIN32
  ::mkfifo((folder + "Forms/pipe.bas").c_str(), 0644);
#endif
  if (InputHash(input) % 4 == 0) fs::create_directory_symlink(".", working, error);

  Model reader;
  GetModulesNames(testing::FormRun(reader.w), project);
  RequireNoBoxes(reader.w, "reading the project file");
  const auto& rows = reader.w.ListModules().Rows();
  std::vector<std::string> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  Require(sorted == ExpectedRows(input), [&] {
    return "the module list of " + Shown(input) + " is not the entries the file names";
  });
  for (std::size_t i = 1; i < rows.size(); ++i) {
    Require(!ModuleList::SortsBefore(rows[i], rows[i - 1]),
            [&] { return "the module list is out of order at [" + Shown(rows[i]) + "]"; });
  }
  for (const auto& row : rows) {
    if (!StaysInside(folder, root, row)) return;
  }

  const auto before = Tree(root, working);
  Model opener;
  OpenProject(opener.w, project);
  Require(Tree(root, working) == before,
          [&] { return "opening " + Shown(input) + " changed a file outside the working folder"; });
  for (const auto& row : opener.w.ListModules().Rows()) {
    Require(row.find_first_of("/\\") == std::string::npos,
            [&] { return "a row still names a folder after opening: " + Shown(row); });
  }
  // A project file refused before anything was made leaves no folder.
  if (!fs::is_directory(working)) return;
  for (const auto& item : fs::directory_iterator(working)) {
    Require(!IsTemporaryName(item.path().filename().string()),
            [&] { return "opening left a temporary file: " + item.path().string(); });
  }
}

}  // namespace tallowmere::fuzz
