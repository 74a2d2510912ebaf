/*
 * Gives each distinct key a dense number through an open-addressing table with linear probing. Key
 * texts are copied into chunks that are never freed or moved, so the views stay valid. Intern
 * grows the slot array before it would get more than half full, then probes, and Find probes
 * without adding anything. Each key's hash is stored, so Grow places the keys again without
 * hashing their texts.
 */
#include "core/analysis/key_table.h"

#include <algorithm>
#include <cstring>

namespace tallowmere {
namespace {

// Chunks grow from small, for the many small tables of single modules, to
// this size, for a project's.
constexpr std::size_t kFirstChunk = 1024;
// Each new chunk doubles the last one's size, from 1024 up to this limit.
constexpr std::size_t kLargestChunk = 64 * 1024;

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 32;
  x *= 0xd6e8feb86659fd93ULL;
  x ^= x >> 32;
  return x;
}

std::uint64_t Load64(const char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, 8);
  return value;
}

std::uint64_t Load32(const char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

// Keys are short words, and every index build hashes each word of each
// line: eight bytes at a time, the last eight (or four) read where they end,
// overlapping what came before, so no byte-by-byte tail.
std::uint32_t HashOf(std::string_view key) {
  const char* data = key.data();
  const std::size_t size = key.size();
  // The key's length is mixed into the seed, so an empty key still hashes to a mixed value.
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ size;
  if (size >= 8) {
    std::size_t at = 0;
    // Whole blocks are taken while more than eight bytes remain, and a final load covers the last
    // eight. For size 13 the loads start at 0 and 5, so bytes 5 to 7 are read twice.
    for (; at + 8 < size; at += 8) h = Mix(h ^ Load64(data + at));
    h = Mix(h ^ Load64(data + size - 8));
  } else if (size >= 4) {
    // For four to seven bytes, the first four and the last four are joined; for size 5 these are
    // bytes 0 to 3 and 1 to 4.
    h = Mix(h ^ (Load32(data) | Load32(data + size - 4) << 32));
  } else if (size > 0) {
    // For one to three bytes, the first, middle and last bytes are packed; for size 2 these are
    // data[0], data[1] and data[1].
    const std::uint64_t bytes =
        static_cast<unsigned char>(data[0]) | static_cast<unsigned char>(data[size / 2]) << 8 |
        static_cast<std::uint64_t>(static_cast<unsigned char>(data[size - 1])) << 16;
    h = Mix(h ^ bytes);
  }
  return static_cast<std::uint32_t>(Mix(h));
}

}  // namespace

std::size_t KeyTable::SlotOf(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // Probing wraps around at the end and always stops, because Intern keeps at least half the slots
  // free. slots_ must not be empty here.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return slot;
    // The stored hash is compared first, so most other keys are passed over without comparing
    // texts.
    if (hashes_[entry - 1] == hash && keys_[entry - 1] == key) return slot;
  }
}

std::uint32_t KeyTable::Find(std::string_view key) const {
  // An empty slot array means nothing has been interned.
  if (slots_.empty()) return kNone;
  const std::uint32_t entry = slots_[SlotOf(key, HashOf(key))];
  return entry == 0 ? kNone : entry - 1;
}

std::uint32_t KeyTable::Intern(std::string_view key) {
  // Growth comes before the probe, even for a key already held. With 128 keys in 256 slots, 2 *
  // 129 = 258 > 256, so the array grows to 512.
  if (2 * (keys_.size() + 1) > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(key);
  const std::size_t slot = SlotOf(key, hash);
  if (slots_[slot] != 0) return slots_[slot] - 1;
  const auto id = static_cast<std::uint32_t>(keys_.size());
  keys_.push_back(Store(key));
  hashes_.push_back(hash);
  // The number is stored plus one, because 0 marks a free slot.
  slots_[slot] = id + 1;
  return id;
}

void KeyTable::Grow() {
  // Sizes start at 256 and double, so they stay powers of two and the mask works.
  std::vector<std::uint32_t> slots(slots_.empty() ? 256 : 2 * slots_.size(), 0);
  const std::size_t mask = slots.size() - 1;
  for (std::uint32_t id = 0; id < keys_.size(); ++id) {
    std::size_t slot = hashes_[id] & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = id + 1;
  }
  slots_ = std::move(slots);
}

std::string_view KeyTable::Store(std::string_view key) {
  // When the key does not fit, what is left of the old chunk is abandoned. A key longer than the
  // next size gets a chunk of exactly its length.
  if (key.size() > freeSize_) {
    const std::size_t next =
        chunks_.empty() ? kFirstChunk : std::min(2 * chunkSize_, kLargestChunk);
    chunkSize_ = next;
    const std::size_t size = std::max(key.size(), next);
    chunks_.push_back(std::make_unique<char[]>(size));
    free_ = chunks_.back().get();
    freeSize_ = size;
  }
  std::memcpy(free_, key.data(), key.size());
  const std::string_view stored(free_, key.size());
  free_ += key.size();
  freeSize_ -= key.size();
  return stored;
}

}  // namespace tallowmere
