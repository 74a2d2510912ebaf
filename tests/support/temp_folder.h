#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere::testing {

// A fresh folder under the system's temporary folder, removed with its
// content when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's absolute path, without a trailing "/".
  const std::string& Path() const { return path_; }
  // path_ + "/" + relative.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path_;
};

// Paths as text or as std::filesystem::path, which on Windows holds wide
// text and converts to no std::string by itself.
// Writes bytes to path, making its folders; replaces an existing file.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// The whole content of the file at path; fails the test when it is missing.
std::string ReadFile(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// Copies a folder tree (files and folders only).
void CopyTree(const std::string& from, const std::string& to);
// Copies a folder of the source tree (the examples, a fixture project) as the
// repository holds it: a working folder (Clean_*) and a temporary file that a
// run by hand left there are not copied, so that no test sees them.
void CopySourceTree(const std::string& from, const std::string& to);

// Every regular file under root by its path relative to root, with its bytes.
// Folders whose name starts with skipPrefix (when not empty) are left out.
std::map<std::string, std::string> SnapshotTree(const std::string& root,
                                                const std::string& skipPrefix = "");

// The entries directly in a folder by name, each with its bytes ("<folder>"
// for a folder).
std::map<std::string, std::string> FolderFiles(const std::string& folder);

// Every entry under root but the folder skip (a full path; none when empty),
// by its path: a file by its content hash, size and modification time, a
// link by its target, a folder as such. Links are not followed.
std::map<std::string, std::string> Fingerprints(const std::string& root,
                                                const std::string& skip = "");

// A 64-bit FNV-1a hash of bytes: a file's content in a snapshot kept small.
std::uint64_t Fnv1a(const std::string& bytes);

// VB6 writes CR LF: the text with every "\n" turned into "\r\n".
std::string Crlf(const std::string& text);
// A module text as the IDE saves it and the stages write it: every line
// followed by CR LF.
std::string Crlf(std::initializer_list<std::string_view> lines);
std::string Crlf(const std::vector<std::string>& lines);

}  // namespace tallowmere::testing
