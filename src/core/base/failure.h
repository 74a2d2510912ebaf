#pragma once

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

 private:
  int number_;
  std::string description_;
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

}  // namespace tallowmere
