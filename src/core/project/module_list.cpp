#include "core/project/module_list.h"

#include <algorithm>
#include <atomic>

#include "core/base/code_page.h"
#include "core/base/failure.h"

namespace tallowmere {
namespace {

std::string CollationKey(const std::string& row) {
  std::string key;
  key.reserve(row.size());
  for (char ch : row) {
    auto c = static_cast<unsigned char>(ch);
    if (IsLetter1252(c) || IsDigit(c)) key.push_back(static_cast<char>(UpperCase1252(c)));
  }
  return key;
}

int CompareBytes(const std::string& a, const std::string& b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool ModuleList::SortsBefore(const std::string& a, const std::string& b) {
  int byKey = CompareBytes(CollationKey(a), CollationKey(b));
  if (byKey != 0) return byKey < 0;
  return CompareBytes(LowerCase(a), LowerCase(b)) < 0;
}

std::uint64_t ModuleList::NextGeneration() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void ModuleList::Changed() { generation_ = NextGeneration(); }

void ModuleList::Clear() {
  Changed();
  rows_.clear();
  selected_ = -1;
}

int ModuleList::AddItem(const std::string& row) {
  if (Count() >= kMaxRows) throw MakeFailure(VbError::kOverflow);
  // upper_bound keeps equal rows in insertion order.
  auto at = std::upper_bound(rows_.begin(), rows_.end(), row, SortsBefore);
  auto index = static_cast<int>(at - rows_.begin());
  rows_.insert(at, row);
  Changed();
  if (selected_ >= index) ++selected_;
  return index;
}

void ModuleList::RaiseNoSuchRow() { throw MakeFailure(VbError::kInvalidCall); }

void ModuleList::SetRow(int index, std::string row) {
  if (index < 0 || index >= Count()) throw MakeFailure(VbError::kInvalidCall);
  rows_[static_cast<std::size_t>(index)] = std::move(row);
  Changed();
}

}  // namespace tallowmere
