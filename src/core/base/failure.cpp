/*
 * Builds and reshapes the engine's failures. MakeFailure gives each VbError its number and classic
 * text, CheckInt16 raises Overflow outside the 16-bit range, and AsFailure turns any exception
 * into a Failure, so a single error box text serves every path. A Failure keeps the first file or
 * folder it is said to concern.
 */
#include "core/base/failure.h"

#include <new>
#include <stdexcept>

namespace tallowmere {

// The base is initialized before the members, so it copies description before description_ moves
// from it.
Failure::Failure(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

std::string Failure::Subject() const {
  if (path_.empty()) return "";
  return (folder_ ? "Folder: " : "File: ") + path_;
}

void Failure::AboutFile(const std::string& path) {
  // Only the first call sticks: as a failure rises through nested NamingFile calls, the innermost
  // path is the one kept.
  if (!path_.empty()) return;
  path_ = path;
  folder_ = false;
}

void Failure::AboutFolder(const std::string& path) {
  if (!path_.empty()) return;
  path_ = path;
  folder_ = true;
}

Failure MakeFailure(VbError error) {
  switch (error) {
    case VbError::kInvalidCall:
      return {5, "Invalid procedure call or argument"};
    case VbError::kOverflow:
      return {6, "Overflow"};
    case VbError::kOutOfMemory:
      return {7, "Out of memory"};
    case VbError::kSubscriptOutOfRange:
      return {9, "Subscript out of range"};
    case VbError::kDivisionByZero:
      return {11, "Division by zero"};
    case VbError::kDiskFull:
      return {61, "Disk full"};
    case VbError::kInputPastEnd:
      return {62, "Input past end of file"};
    case VbError::kFileNotFound:
      return {53, "File not found"};
    case VbError::kPermissionDenied:
      return {70, "Permission denied"};
    case VbError::kPathFileAccess:
      return {75, "Path/File access error"};
    case VbError::kPathNotFound:
      return {76, "Path not found"};
    case VbError::kInvalidPropertyValue:
      return {380, "Invalid property value"};
  }
  // Reached only for a value outside the listed enumerators.
  return {5, "Invalid procedure call or argument"};
}

void CheckInt16(long long value) {
  // The allowed range is -32768 to 32767; 32768 raises error 6.
  if (value > kMaxRows || value < -32768) throw MakeFailure(VbError::kOverflow);
}

std::string ErrorBoxText(const Failure& failure, std::string_view procedure) {
  std::string text = "Error " + std::to_string(failure.Number()) + " (" + failure.Description() +
                     ") in procedure\r\n(";
  text += procedure;
  text += ") of (frmTallowmere).";
  return text;
}

Failure AsFailure(const std::exception& error) {
  // A Failure is returned as it is, keeping any path it already names.
  if (const auto* failure = dynamic_cast<const Failure*>(&error)) return *failure;
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return MakeFailure(VbError::kOutOfMemory);
  }
  if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) {
    return MakeFailure(VbError::kSubscriptOutOfRange);
  }
  return MakeFailure(VbError::kInvalidCall);
}

}  // namespace tallowmere
