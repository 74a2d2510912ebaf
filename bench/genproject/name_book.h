#pragma once

#include <set>
#include <string>

#include "rng.h"

namespace tallowmere::gen {

// Hands out identifiers that are not taken yet. VB6 names ignore case, so
// two names that differ only in case count as the same name.
class NameBook {
 public:
  NameBook() = default;
  // A book whose names must also differ from those of `outer`, which it
  // reads but never changes.
  explicit NameBook(const NameBook* outer) : outer_(outer) {}
  bool Has(const std::string& name) const;
  // Takes the name if it is free; false when it is taken.
  bool Take(const std::string& name);
  // Makes candidates until one is free; after a few tries a number is added.
  template <class Maker>
  std::string Unique(Rng& rng, Maker&& make) {
    std::string name;
    for (int attempt = 0; attempt < 12; ++attempt) {
      name = make(rng);
      if (Take(name)) return name;
    }
    for (int suffix = 2;; ++suffix) {
      if (Take(name + std::to_string(suffix))) return name + std::to_string(suffix);
    }
  }

 private:
  const NameBook* outer_ = nullptr;
  std::set<std::string> taken_;
};

// Name makers, each in the style VB6 code bases used.
std::string ProcedureName(Rng& rng);
std::string GlobalVariableName(Rng& rng);
std::string PrivateVariableName(Rng& rng);
std::string ConstantName(Rng& rng);
std::string UserTypeName(Rng& rng);
std::string PropertyName(Rng& rng);
std::string ColumnName(Rng& rng, std::string_view noun);

}  // namespace tallowmere::gen
