#include "core/project/line_diff.h"

#include <cstddef>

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
  std::vector<EditStep> Script() const;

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

std::vector<EditStep> Differ::Script() const {
  std::vector<EditStep> steps;
  steps.reserve(a_.size() + b_.size());
  std::size_t i = 0, j = 0;
  while (i < a_.size() || j < b_.size()) {
    if (i < a_.size() && deleted_[i]) {
      steps.push_back(EditStep::kDelete);
      ++i;
    } else if (j < b_.size() && inserted_[j]) {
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
  Differ differ(a, b);
  differ.Compare(0, static_cast<int>(a.size()), 0, static_cast<int>(b.size()));
  return differ.Script();
}

}  // namespace tallowmere
