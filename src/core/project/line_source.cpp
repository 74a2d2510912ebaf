#include "core/project/line_source.h"

#include <cstring>

#include "core/run/failure.h"

namespace tallowmere {

std::string_view LineSource::ReadLine() {
  if (AtEnd()) return {};
  const char* begin = text_.data() + pos_;
  std::size_t left = text_.size() - pos_;
  const void* lf = std::memchr(begin, '\n', left);
  std::size_t length;
  std::size_t consumed;
  if (lf == nullptr) {
    length = left;
    consumed = left;
  } else {
    length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    consumed = length + 1;
    if (length > 0 && begin[length - 1] == '\r') --length;
  }
  pos_ += consumed;
  done_ += static_cast<std::int64_t>(length) + 2;
  if (done_ > 2147483647LL) throw MakeFailure(VbError::kOverflow);
  ++lines_;
  return {begin, length};
}

}  // namespace tallowmere
