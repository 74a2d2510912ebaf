#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallowmere {

// Every failure of the engine travels as this one type. It carries a
// VB-style number and description, which the procedure error box shows.
class Failure : public std::runtime_error {
 public:
  Failure(int number, std::string description);

  int Number() const { return number_; }
  const std::string& Description() const { return description_; }

  // The file or folder the failure concerns (empty when none was named),
  // and the line that says so after the box's own text ("File: PATH",
  // "Folder: PATH"). The first one named stays: it is the innermost.
  const std::string& Path() const { return path_; }
  std::string Subject() const;
  void AboutFile(const std::string& path);
  void AboutFolder(const std::string& path);

 private:
  int number_;
  std::string description_;
  std::string path_;
  bool folder_ = false;
};

// The numbers the engine raises, with their classic descriptions.
enum class VbError : int {
  kInvalidCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kFileNotFound = 53,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  kInvalidPropertyValue = 380,
};

// Builds the failure with the description that belongs to its number.
Failure MakeFailure(VbError error);

// Row indices, counts and similar values are 16-bit in the original; going
// past 32767 is an overflow.
constexpr int kMaxRows = 32767;
void CheckInt16(long long value);

// The two-line text of the procedure error box.
std::string ErrorBoxText(const Failure& failure, std::string_view procedure);

// Runs body; a failure raised in it is said to concern the file at path
// unless it names one already.
template <class Body>
decltype(auto) NamingFile(const std::string& path, Body&& body) {
  try {
    return body();
  } catch (Failure& failure) {
    failure.AboutFile(path);
    throw;
  }
}

// Turns any exception into the run's failure type.
Failure AsFailure(const std::exception& error);

}  // namespace tallowmere
