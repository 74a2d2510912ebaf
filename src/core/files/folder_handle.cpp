/*
 * Names the temporary files that writes pass through and moves FolderHandle's ownership of its
 * folder and lock handles. A moved-from handle holds -1 in both handle fields, the values a
 * default handle starts with, so its own Close in the destructor deals with a handle that owns
 * nothing.
 */
#include "core/files/folder_handle.h"

#include <algorithm>
#include <atomic>

namespace tallowmere {
namespace {

constexpr std::string_view kTemporaryStart = ".tallowmere-";
constexpr std::string_view kTemporaryEnd = ".tmp";

}  // namespace

bool IsTemporaryName(std::string_view name) {
  // At least one character must stand between the two parts, so ".tallowmere-.tmp" is rejected.
  if (name.size() <= kTemporaryStart.size() + kTemporaryEnd.size()) return false;
  if (!name.starts_with(kTemporaryStart) || !name.ends_with(kTemporaryEnd)) return false;
  const auto middle = name.substr(kTemporaryStart.size(),
                                  name.size() - kTemporaryStart.size() - kTemporaryEnd.size());
  // Only digits and dashes may fill the middle: ".tallowmere-4211-7.tmp" passes,
  // ".tallowmere-abc.tmp" does not.
  return std::all_of(middle.begin(), middle.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

std::string TemporaryName(unsigned long process) {
  // One atomic counter serves every thread, and pre-increment makes the first name end in 1:
  // process 42 gets ".tallowmere-42-1.tmp", then ".tallowmere-42-2.tmp".
  static std::atomic<unsigned long> count{0};
  return std::string(kTemporaryStart) + std::to_string(process) + "-" + std::to_string(++count) +
         std::string(kTemporaryEnd);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : handle_(other.handle_), lock_(other.lock_), path_(std::move(other.path_)) {
  other.handle_ = -1;
  other.lock_ = -1;
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    // The self check keeps a handle assigned to itself from closing its own folder. Otherwise the
    // current handles are closed before the other's are taken over.
    Close();
    handle_ = other.handle_;
    lock_ = other.lock_;
    path_ = std::move(other.path_);
    other.handle_ = -1;
    other.lock_ = -1;
  }
  return *this;
}

FolderHandle::~FolderHandle() { Close(); }

}  // namespace tallowmere
