/*
 * Test helpers built on std::filesystem. TempFolder makes a uniquely named folder under the system
 * temporary folder and removes it, with everything in it, when the object is destroyed. The free
 * functions write, read and check files and copy folder trees. SnapshotTree, Fingerprints and
 * FolderFiles reduce a tree to a sorted map keyed by path, so a test can compare two states of a
 * folder with a single equality. File reads go through ReadFile, so a file that cannot be read
 * fails the current gtest test instead of throwing.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "core/files/folder_handle.h"
#include "support/links.h"

namespace tallowmere::testing {

namespace fs = std::filesystem;

#ifdef _WIN32
// No mkdtemp on Windows: a random name, created only when nothing stands there.
TempFolder::TempFolder() {
  std::random_device random;
  // Up to 100 random names are tried. The error_code overload of create_directory returns false
  // instead of throwing when something already stands at the name, so a clash simply draws another
  // number.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path folder = fs::temp_directory_path() / ("tallowmere-test-" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(folder, error)) {
      path_ = folder.string();
      return;
    }
  }
  // Reached only when all 100 attempts failed, whether through clashes or through a temporary
  // folder that cannot be written.
  throw std::runtime_error("no temporary folder");
}
#else
TempFolder::TempFolder() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer ending
  // in those six letters; std::string::data() gives such a buffer since C++17.
  std::string pattern = (fs::temp_directory_path() / "tallowmere-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  // made points into pattern, so it is copied into path_ before pattern goes out of scope.
  path_ = made;
}
#endif

TempFolder::~TempFolder() {
  std::error_code error;
  // The error_code overload keeps the destructor from throwing; if removal fails, the folder is
  // simply left behind.
  fs::remove_all(path_, error);
}

std::string TempFolder::operator/(const std::string& relative) const {
#ifdef _WIN32
  // In the form the engine gives full paths on Windows, so that tests
  // compare them as text.
  std::string path = path_ + "\\" + relative;
  // Slashes inside relative are turned around as well: "Sub/a.bas" under C:\T gives
  // C:\T\Sub\a.bas.
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
#else
  return path_ + "/" + relative;
#endif
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  // A folder that cannot be made throws filesystem_error; only a failed write is reported through
  // ADD_FAILURE, which marks the test failed but lets it go on.
  fs::create_directories(path.parent_path());
  // trunc drops the old content, so writing fewer bytes than before leaves no tail of the earlier
  // file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path.string();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path.string();
    // A missing file yields an empty string, which the caller can tell from an empty file only by
    // the recorded failure.
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const fs::path& path) {
  std::error_code error;
  // symlink_status looks at the link itself, so a dangling link counts as existing; a path whose
  // status cannot be read counts as missing.
  return fs::exists(fs::symlink_status(path, error));
}

bool MakeLink(const std::string& target, const std::string& link) {
  std::error_code error;
  fs::create_symlink(target, link, error);
  // Reports failure as false instead of throwing.
  return !error;
}

namespace {

// Entry by entry: the Windows library's recursive copy refuses a folder that
// is already there.
void CopyEntries(const std::string& from, const std::string& to, bool sourceOnly) {
  // Made first so that an empty source still yields the destination folder.
  fs::create_directories(to);
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator();
       ++it) {
    // Each source entry lands at the same relative place under to.
    const fs::path target = fs::path(to) / fs::relative(it->path(), from);
    if (it->is_directory()) {
      if (sourceOnly && it->path().filename().string().starts_with("Clean_")) {
        // Nothing inside a Clean_ folder is visited, and the folder itself is not created at the
        // destination.
        it.disable_recursion_pending();
        continue;
      }
      fs::create_directories(target);
    } else if (it->is_regular_file()) {
      // Only regular files are filtered by name here; folders are filtered only by the Clean_
      // prefix above.
      if (sourceOnly && IsTemporaryName(it->path().filename().string())) continue;
      // overwrite_existing lets a copy run again over an earlier one.
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace

void CopyTree(const std::string& from, const std::string& to) { CopyEntries(from, to, false); }

void CopySourceTree(const std::string& from, const std::string& to) {
  CopyEntries(from, to, true);
}

std::map<std::string, std::string> SnapshotTree(const std::string& root,
                                                const std::string& skipPrefix) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    // The prefix is matched against the folder's own name at any depth, not against its path. An
    // empty prefix would match every folder, which is why it is guarded.
    if (it->is_directory() && !skipPrefix.empty() && name.starts_with(skipPrefix)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) {
      // std::map keeps the keys sorted, so two snapshots compare with ==.
      files[fs::relative(it->path(), root).string()] = ReadFile(it->path().string());
    }
  }
  return files;
}

std::map<std::string, std::string> Fingerprints(const std::string& root, const std::string& skip) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string path = it->path().string();
    // skip is compared as text with the iterator's path, which is root joined with the relative
    // parts, so it must be spelled the way root was given.
    if (path == skip) {
      it.disable_recursion_pending();
      continue;
    }
    std::error_code error;
    // symlink_status, not status, so a link is recorded by its target text and that target is
    // never hashed or descended into.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_directory(status)) {
      entries[path] = "folder";
    } else if (fs::is_symlink(status)) {
      entries[path] = "link to " + fs::read_symlink(path).string();
    } else if (!fs::is_regular_file(status)) {
      entries[path] = "special";
    } else {
      const auto written = fs::last_write_time(path, error).time_since_epoch();
      // Hash, size and write time together: a rewrite with the very same bytes still shows up as a
      // change through its time.
      entries[path] = std::to_string(Fnv1a(ReadFile(path))) + " " +
                      std::to_string(fs::file_size(path, error)) + " " +
                      std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(written).count());
    }
  }
  return entries;
}

std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& item : fs::directory_iterator(folder)) {
    files[item.path().filename().string()] =
        item.is_regular_file() ? ReadFile(item.path().string()) : std::string("<folder>");
  }
  return files;
}

std::string Crlf(const std::string& text) {
  std::string out;
  // The reserve allows for about one line end per 16 characters; the string grows beyond that when
  // needed.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Every '\n' gains a '\r' before it, so text that already holds "\r\n" comes out as "\r\r\n";
    // only bare "\n" input gives CR LF text.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  // Every line, the last one included, ends in CR LF: {"a", "b"} gives "a\r\nb\r\n", and an empty
  // list gives an empty string.
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  // Same as the initializer_list form, for lines built at run time.
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

std::uint64_t Fnv1a(const std::string& bytes) {
  // Starts from the standard 64-bit FNV-1a offset basis; the multiplier below is the matching FNV
  // prime.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    // Widening through unsigned char makes bytes above 0x7F mix in as 128 to 255 rather than as
    // sign-extended values.
    hash ^= static_cast<unsigned char>(c);
    // Unsigned multiplication wraps modulo 2^64, which the hash relies on.
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace tallowmere::testing
