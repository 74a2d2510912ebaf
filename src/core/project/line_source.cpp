#include "core/project/line_source.h"

#include <cstring>

#include "core/base/failure.h"

namespace tallowmere {

LineEnd FindLineEnd(std::string_view text, std::size_t from) {
  const char* begin = text.data() + from;
  const std::size_t left = text.size() - from;
  const void* lf = std::memchr(begin, '\n', left);
  const std::size_t beforeLf = lf == nullptr ? left : static_cast<const char*>(lf) - begin;
  const void* cr = std::memchr(begin, '\r', beforeLf);
  if (cr != nullptr) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    return {from + at, from + at + (at + 1 == beforeLf && lf != nullptr ? 2 : 1)};
  }
  if (lf == nullptr) return {text.size(), text.size()};
  return {from + beforeLf, from + beforeLf + 1};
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
