/*
 * Records each module's file as a row, a user path, a byte size and an FNV-1a hash, and writes and
 * reads those records as tab-separated lines ending in CRLF. ParseFileRecords passes over lines it
 * cannot read, so a damaged line costs only its own record. Matches compares a record with fresh
 * bytes, and RecordOf finds a row's record.
 */
#include "core/project/run_record.h"

#include <charconv>
#include <cstdio>

#include "core/project/line_source.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The fields of a line between its tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // With no tab left, npos as the length takes the rest: "a\tb" gives "a" and "b", and an empty
    // line gives one empty field.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::string ContentHash(std::string_view bytes) {
  // The FNV-1a offset basis; each byte is XORed in, then multiplied by the FNV prime.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  // Sixteen zero-padded hex digits plus the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool Matches(const FileRecord& record, std::string_view bytes) {
  // The size is compared first, so the hash is only computed when the sizes agree.
  return record.size == static_cast<std::int64_t>(bytes.size()) &&
         record.hash == ContentHash(bytes);
}

std::string FileRecordsText(const FileRecords& records) {
  std::string text;
  for (const FileRecord& record : records) {
    text.append(record.row).append("\t").append(record.userPath).append("\t");
    text.append(std::to_string(record.size)).append("\t").append(record.hash).append(kLineBreak);
  }
  return text;
}

FileRecords ParseFileRecords(std::string_view text) {
  FileRecords records;
  LineSource lines(text);
  while (!lines.AtEnd()) {
    const std::vector<std::string_view> fields = Fields(lines.ReadLine());
    // The row and path must not be empty, but an empty hash field is accepted.
    if (fields.size() != 4 || fields[0].empty() || fields[1].empty()) continue;
    FileRecord record{std::string(fields[0]), std::string(fields[1]), 0, std::string(fields[3])};
    const auto [end, error] =
        std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), record.size);
    // The size must be digits only: "12x" fails the end check, and "-5" parses but is refused as
    // negative.
    if (error != std::errc() || end != fields[2].data() + fields[2].size() || record.size < 0) {
      continue;
    }
    records.push_back(std::move(record));
  }
  return records;
}

const FileRecord* RecordOf(const FileRecords& records, std::string_view row) {
  // A linear search: the first record with the row wins when a row repeats.
  for (const FileRecord& record : records) {
    if (record.row == row) return &record;
  }
  return nullptr;
}

}  // namespace tallowmere
