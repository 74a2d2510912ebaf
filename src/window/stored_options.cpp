#include "window/stored_options.h"

#include <cstdint>
#include <string>

#include "core/files/file_system.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/working_files.h"

namespace tallowmere {
namespace {

constexpr std::size_t kFileLength = static_cast<std::size_t>(kCheckCount) * kRecordLength;

// The value at the start of record, or false past the end.
bool ReadValue(const std::string& bytes, int record, std::int16_t& value) {
  const std::size_t at = static_cast<std::size_t>(record) * kRecordLength;
  if (bytes.size() < at + 2) return false;
  const auto low = static_cast<unsigned char>(bytes[at]);
  const auto high = static_cast<unsigned char>(bytes[at + 1]);
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  return true;
}

void WriteValue(std::string& bytes, int record, std::int16_t value) {
  const std::size_t at = static_cast<std::size_t>(record) * kRecordLength;
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<char>(bits & 0xFF);
  bytes[at + 1] = static_cast<char>(bits >> 8);
}

}  // namespace

// Both go through the engine's file layer, so that the window of either
// system reads and writes the same bytes by the same rules.

void GetUserData(FrmTallowmere& w) {
  w.Guard("GetUserData", [&] {
    const std::string& path = w.state.UserDataPath;
    if (!InspectPath(path).regular) {
      w.ApplyFirstStartDefaults();
      return;
    }
    const std::string bytes = ReadWholeFile(path);
    std::int16_t value = 0;
    for (int i = 0; i < kCheckCount && ReadValue(bytes, i, value); ++i) w.SetCheck(i, value);
  });
}

void SaveUserData(FrmTallowmere& w) {
  w.Guard("SaveUserData", [&] {
    const std::string& path = w.state.UserDataPath;
    const FileInfo info = InspectPath(path);
    std::string bytes = info.regular ? ReadWholeFile(path) : std::string();
    // Whole records, zero-filled, so every reader finds all ten; the bytes
    // behind each value in an existing file stay as they are. Replacing the
    // file whole means a crash never leaves it half written.
    if (bytes.size() < kFileLength) bytes.resize(kFileLength, '\0');
    for (int i = 0; i < kCheckCount; ++i) WriteValue(bytes, i, w.Check(i));
    ReplaceWholeFile(path, bytes);
  });
}

}  // namespace tallowmere
