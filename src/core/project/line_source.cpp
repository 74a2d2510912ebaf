#include "core/project/line_source.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/base/failure.h"

namespace tallowmere {

namespace {

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// The first CR or LF of the sixteen bytes at chunk, as an offset, or 16.
// Sixteen bytes are compared with CR and LF at once (the compilers' vector
// types, SSE2 or NEON): this is the scan under every line of every pass, and
// a line of code is some forty bytes.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__)) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
std::size_t BreakInChunk(const char* chunk) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  Bytes bytes;
  std::memcpy(&bytes, chunk, sizeof bytes);
  const auto hits = (bytes == '\n') | (bytes == '\r');  // each byte 0 or all ones
  std::uint64_t halves[2];
  std::memcpy(halves, &hits, sizeof halves);
  // Little-endian: the first byte is the lowest.
  if (halves[0] != 0) return static_cast<std::size_t>(std::countr_zero(halves[0]) / 8);
  if (halves[1] != 0) return 8 + static_cast<std::size_t>(std::countr_zero(halves[1]) / 8);
  return 16;
}
#else
std::size_t BreakInChunk(const char* chunk) {
  for (std::size_t i = 0; i < 16; ++i) {
    if (IsBreak(chunk[i])) return i;
  }
  return 16;
}
#endif

// The first CR or LF at or after from, or the text's size.
std::size_t FindBreak(std::string_view text, std::size_t from) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
  for (; at + 16 <= size; at += 16) {
    if (const std::size_t i = BreakInChunk(data + at); i < 16) return at + i;
  }
  for (; at < size; ++at) {
    if (IsBreak(data[at])) return at;
  }
  return size;
}

}  // namespace

LineEnd FindLineEnd(std::string_view text, std::size_t from) {
  const std::size_t at = FindBreak(text, from);
  if (at == text.size()) return {at, at};
  const bool crLf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
  return {at, at + (crLf ? 2 : 1)};
}

LineSource::LineSource(std::string_view text) : text_(text) {}

std::string_view LineSource::ReadLine() {
  if (AtEnd()) return {};
  const LineEnd end = FindLineEnd(text_, pos_);
  const std::string_view line = text_.substr(pos_, end.end - pos_);
  pos_ = end.next;
  done_ += static_cast<std::int64_t>(line.size()) + 2;
  if (done_ > 2147483647LL) throw MakeFailure(VbError::kOverflow);
  ++lines_;
  return line;
}

}  // namespace tallowmere
