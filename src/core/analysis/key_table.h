#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tallowmere {

// Gives each distinct key a small number, so that the word indexes keep
// numbers instead of texts. A key's text stays where it was first stored
// for the table's whole life, so the views Key gives never dangle.
class KeyTable {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  // The key's number, given it now when it is new.
  std::uint32_t Intern(std::string_view key);
  // The key's number, or kNone when it was never interned.
  std::uint32_t Find(std::string_view key) const;
  std::string_view Key(std::uint32_t id) const { return keys_[id]; }
  std::uint32_t Size() const { return static_cast<std::uint32_t>(keys_.size()); }

 private:
  std::string_view Store(std::string_view key);
  void Grow();
  std::size_t SlotOf(std::string_view key, std::uint32_t hash) const;

  std::vector<std::string_view> keys_;
  std::vector<std::uint32_t> hashes_;  // per key
  // Open addressing: the key's number plus 1, 0 for a free slot; the size
  // is a power of two at least twice the number of keys.
  std::vector<std::uint32_t> slots_;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* free_ = nullptr;
  std::size_t freeSize_ = 0;
  std::size_t chunkSize_ = 0;
};

}  // namespace tallowmere
