#include "core/project/module_list.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string_view>

#include "core/base/code_page.h"
#include "core/base/failure.h"

namespace tallowmere {
namespace {

bool IsKeyByte(unsigned char c) { return IsLetter1252(c) || IsDigit(c); }

// The rows' letters and digits, upper-cased, compared as strings of their
// own, without making them: the list compares each new row with a dozen
// rows, and a project of thousands of modules adds thousands of rows.
int CompareKeys(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (true) {
    while (i < a.size() && !IsKeyByte(static_cast<unsigned char>(a[i]))) ++i;
    while (j < b.size() && !IsKeyByte(static_cast<unsigned char>(b[j]))) ++j;
    const bool aEnds = i == a.size();
    const bool bEnds = j == b.size();
    if (aEnds || bEnds) return aEnds == bEnds ? 0 : (aEnds ? -1 : 1);
    const unsigned char x = UpperCase1252(static_cast<unsigned char>(a[i++]));
    const unsigned char y = UpperCase1252(static_cast<unsigned char>(b[j++]));
    if (x != y) return x < y ? -1 : 1;
  }
}

// The whole rows lower-cased, compared byte by byte.
int CompareLowerCase(std::string_view a, std::string_view b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = LowerCase1252(static_cast<unsigned char>(a[i]));
    const unsigned char y = LowerCase1252(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool ModuleList::SortsBefore(const std::string& a, const std::string& b) {
  const int byKey = CompareKeys(a, b);
  if (byKey != 0) return byKey < 0;
  return CompareLowerCase(a, b) < 0;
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

void ModuleList::AddItems(std::vector<std::string> rows) {
  const auto room = static_cast<std::size_t>(kMaxRows - Count());
  const bool overflow = rows.size() > room;
  if (overflow) rows.resize(room);  // the rows AddItem would take before failing
  // Sorted, equal rows in the order given, each then goes after the listed
  // rows that do not sort after it: where AddItem one at a time puts it.
  std::stable_sort(rows.begin(), rows.end(), SortsBefore);
  std::vector<std::string> merged;
  merged.reserve(rows_.size() + rows.size());
  auto next = rows_.begin();
  int ahead = 0;  // new rows that go before the selected one
  for (std::string& row : rows) {
    const auto at = std::upper_bound(next, rows_.end(), row, SortsBefore);
    if (at - rows_.begin() <= selected_) ++ahead;
    merged.insert(merged.end(), std::make_move_iterator(next), std::make_move_iterator(at));
    merged.push_back(std::move(row));
    next = at;
  }
  merged.insert(merged.end(), std::make_move_iterator(next), std::make_move_iterator(rows_.end()));
  rows_.swap(merged);
  if (!rows.empty()) Changed();
  if (selected_ >= 0) selected_ += ahead;
  if (overflow) throw MakeFailure(VbError::kOverflow);
}

void ModuleList::RaiseNoSuchRow() { throw MakeFailure(VbError::kInvalidCall); }

void ModuleList::SetRow(int index, std::string row) {
  if (index < 0 || index >= Count()) throw MakeFailure(VbError::kInvalidCall);
  rows_[static_cast<std::size_t>(index)] = std::move(row);
  Changed();
}

}  // namespace tallowmere
