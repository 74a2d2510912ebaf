#include "core/project/line_source.h"

#include <cstring>

#include "core/base/failure.h"

namespace tallowmere {

LineSource::LineSource(std::string_view text)
    : text_(text),
      crEndsLines_(std::memchr(text.data(), '\n', text.size()) == nullptr &&
                   std::memchr(text.data(), '\r', text.size()) != nullptr) {}

std::string_view LineSource::ReadLine() {
  if (AtEnd()) return {};
  const char* begin = text_.data() + pos_;
  std::size_t left = text_.size() - pos_;
  const void* end = std::memchr(begin, crEndsLines_ ? '\r' : '\n', left);
  std::size_t length;
  std::size_t consumed;
  if (end == nullptr) {
    length = left;
    consumed = left;
  } else {
    length = static_cast<std::size_t>(static_cast<const char*>(end) - begin);
    consumed = length + 1;
    if (!crEndsLines_ && length > 0 && begin[length - 1] == '\r') --length;
  }
  pos_ += consumed;
  done_ += static_cast<std::int64_t>(length) + 2;
  if (done_ > 2147483647LL) throw MakeFailure(VbError::kOverflow);
  ++lines_;
  return {begin, length};
}

}  // namespace tallowmere
