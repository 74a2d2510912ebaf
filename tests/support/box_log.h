#pragma once

// A front end that keeps every box the user was shown, word for word: the
// texts of boxes are part of the product's contract.

#include <ostream>
#include <string>
#include <vector>

#include "core/base/front_end.h"

namespace tallowmere::testing {

// One box as the user saw it.
struct Shown {
  std::string text;
  MessageIcon icon;
  std::string title;
  bool operator==(const Shown&) const = default;
};

inline void PrintTo(const Shown& box, std::ostream* out) {
  *out << "[" << box.text << "] icon " << static_cast<int>(box.icon) << " title " << box.title;
}

class BoxLog : public FrontEnd {
 public:
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
    boxes.push_back({text, icon, title});
  }
  // The boxes' texts, in the order shown.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& box : boxes) texts.push_back(box.text);
    return texts;
  }
  std::vector<Shown> boxes;
};

}  // namespace tallowmere::testing
