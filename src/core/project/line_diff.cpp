#include "core/project/line_diff.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace tallowmere {
namespace {

// Marks which lines of each side are not kept. Each middle snake splits the
// problem into two with fewer edits each, so the recursion ends, and one pair
// of diagonal vectors serves every level because a level is done with them
// before it recurses.
class Differ {
 public:
  Differ(std::span<const int> a, std::span<const int> b)
      : a_(a),
        b_(b),
        deleted_(a.size(), false),
        inserted_(b.size(), false),
        forward_(2 * (a.size() + b.size()) + 3),
        backward_(forward_.size()) {}

  void Compare(int aLo, int aHi, int bLo, int bHi);
  const std::vector<bool>& Deleted() const { return deleted_; }
  const std::vector<bool>& Inserted() const { return inserted_; }

 private:
  struct Snake {
    int x, y, u, v;  // matching lines from (x, y) up to (u, v), relative
  };
  Snake MiddleSnake(int aLo, int aHi, int bLo, int bHi);
  bool Same(int i, int j) const {
    return a_[static_cast<std::size_t>(i)] == b_[static_cast<std::size_t>(j)];
  }
  int& Forward(int k) { return forward_[static_cast<std::size_t>(k + offset_)]; }
  int& Backward(int k) { return backward_[static_cast<std::size_t>(k + offset_)]; }

  std::span<const int> a_, b_;
  std::vector<bool> deleted_, inserted_;
  std::vector<int> forward_, backward_;
  int offset_ = 0;
};

void Differ::Compare(int aLo, int aHi, int bLo, int bHi) {
  while (aLo < aHi && bLo < bHi && Same(aLo, bLo)) ++aLo, ++bLo;
  while (aLo < aHi && bLo < bHi && Same(aHi - 1, bHi - 1)) --aHi, --bHi;
  if (aLo == aHi || bLo == bHi) {
    for (int i = aLo; i < aHi; ++i) deleted_[static_cast<std::size_t>(i)] = true;
    for (int j = bLo; j < bHi; ++j) inserted_[static_cast<std::size_t>(j)] = true;
    return;
  }
  // Both ends differ and neither side is empty: at least two edits remain,
  // and each half of the split has fewer.
  const Snake s = MiddleSnake(aLo, aHi, bLo, bHi);
  Compare(aLo, aLo + s.x, bLo, bLo + s.y);
  Compare(aLo + s.u, aHi, bLo + s.v, bHi);
}

Differ::Snake Differ::MiddleSnake(int aLo, int aHi, int bLo, int bHi) {
  const int n = aHi - aLo;
  const int m = bHi - bLo;
  const int delta = n - m;
  const bool odd = (delta & 1) != 0;
  const int most = (n + m + 1) / 2;
  offset_ = most + 1;
  Forward(1) = 0;
  Backward(1) = 0;
  for (int d = 0; d <= most; ++d) {
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && Forward(k - 1) < Forward(k + 1))) ? Forward(k + 1)
                                                                       : Forward(k - 1) + 1;
      int y = x - k;
      const int x0 = x, y0 = y;
      while (x < n && y < m && Same(aLo + x, bLo + y)) ++x, ++y;
      Forward(k) = x;
      const int back = delta - k;
      if (odd && back >= -(d - 1) && back <= d - 1 && x + Backward(back) >= n) {
        return {x0, y0, x, y};
      }
    }
    for (int k = -d; k <= d; k += 2) {
      // x and y count lines from the ends of both sides.
      int x = (k == -d || (k != d && Backward(k - 1) < Backward(k + 1))) ? Backward(k + 1)
                                                                         : Backward(k - 1) + 1;
      int y = x - k;
      const int x0 = x, y0 = y;
      while (x < n && y < m && Same(aHi - 1 - x, bHi - 1 - y)) ++x, ++y;
      Backward(k) = x;
      const int ahead = delta - k;
      if (!odd && ahead >= -d && ahead <= d && x + Forward(ahead) >= n) {
        return {n - x, m - y, n - x0, m - y0};
      }
    }
  }
  return {0, 0, 0, 0};  // not reached: the paths always meet
}

// The lines of one side that also stand somewhere on the other, with their
// places: no other line can be kept.
struct Matchable {
  std::vector<int> lines;
  std::vector<std::size_t> places;
};

Matchable OnBothSides(std::span<const int> side, std::span<const int> other) {
  int most = 0;
  for (int line : side) most = std::max(most, line);
  for (int line : other) most = std::max(most, line);
  std::vector<bool> present(static_cast<std::size_t>(most) + 1, false);
  for (int line : other) present[static_cast<std::size_t>(line)] = true;
  Matchable kept;
  for (std::size_t i = 0; i < side.size(); ++i) {
    if (!present[static_cast<std::size_t>(side[i])]) continue;
    kept.lines.push_back(side[i]);
    kept.places.push_back(i);
  }
  return kept;
}

// Which lines of a whole side are kept, from the changes among its
// matchable lines.
std::vector<bool> KeptLines(const Matchable& side, const std::vector<bool>& changed,
                            std::size_t size) {
  std::vector<bool> kept(size, false);
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (!changed[i]) kept[side.places[i]] = true;
  }
  return kept;
}

// Kept lines pair up in order; what lies between two pairs is deleted, then
// inserted.
std::vector<EditStep> Script(const std::vector<bool>& aKept, const std::vector<bool>& bKept) {
  std::vector<EditStep> steps;
  steps.reserve(aKept.size() + bKept.size());
  std::size_t i = 0, j = 0;
  while (i < aKept.size() || j < bKept.size()) {
    if (i < aKept.size() && !aKept[i]) {
      steps.push_back(EditStep::kDelete);
      ++i;
    } else if (j < bKept.size() && !bKept[j]) {
      steps.push_back(EditStep::kInsert);
      ++j;
    } else {
      steps.push_back(EditStep::kKeep);
      ++i, ++j;
    }
  }
  return steps;
}

}  // namespace

std::vector<EditStep> ShortestEdit(std::span<const int> a, std::span<const int> b) {
  // A line found on one side only is never kept, and leaving such lines out
  // changes no longest common subsequence. It spares the quadratic worst case
  // where it is most common: a module whose every line the cleaning changed,
  // such as an LF-only file whose copy has CR LF.
  const Matchable aSide = OnBothSides(a, b);
  const Matchable bSide = OnBothSides(b, a);
  Differ differ(aSide.lines, bSide.lines);
  differ.Compare(0, static_cast<int>(aSide.lines.size()), 0, static_cast<int>(bSide.lines.size()));
  return Script(KeptLines(aSide, differ.Deleted(), a.size()),
                KeptLines(bSide, differ.Inserted(), b.size()));
}

std::vector<std::string_view> LinesWithoutEnds(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<EditStep> ShortestLineEdit(std::span<const std::string_view> a,
                                       std::span<const std::string_view> b) {
  // Equal lines get equal numbers.
  std::unordered_map<std::string_view, int> numbers;
  auto number = [&](std::string_view line) {
    return numbers.emplace(line, static_cast<int>(numbers.size())).first->second;
  };
  std::vector<int> x, y;
  x.reserve(a.size());
  y.reserve(b.size());
  for (const std::string_view line : a) x.push_back(number(line));
  for (const std::string_view line : b) y.push_back(number(line));
  return ShortestEdit(x, y);
}

}  // namespace tallowmere
