#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// One module's user file as opening read it into the working folder (the
// text every later run of that working copy starts from), or one user's
// file as taking back left it: enough to tell whether the file has changed
// since, without keeping its bytes.
struct FileRecord {
  std::string row;       // the module's row in the module list
  std::string userPath;  // the user's file, from the project's folder
  std::int64_t size = 0;
  std::string hash;  // ContentHash of its bytes
  bool operator==(const FileRecord&) const = default;
};

// The records of a working copy, in the module list's order.
using FileRecords = std::vector<FileRecord>;

// A fingerprint of the bytes: 64-bit FNV-1a as sixteen hex digits. It tells
// a change apart, with the size beside it; nothing depends on its secrecy.
std::string ContentHash(std::string_view bytes);

// Whether bytes are what record says the file held.
bool Matches(const FileRecord& record, std::string_view bytes);

// The record's text: one "row<TAB>path<TAB>size<TAB>hash" line each, CRLF
// ends; a line that is not four fields with a size is passed over.
std::string FileRecordsText(const FileRecords& records);
FileRecords ParseFileRecords(std::string_view text);

// The record of row; nullptr when there is none.
const FileRecord* RecordOf(const FileRecords& records, std::string_view row);

}  // namespace tallowmere
