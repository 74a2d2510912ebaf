/*
 * Returns the word that starts at a 1-based position and runs to the next blank; a start below 1
 * fails.
 */
#include "core/prepare/get_word_at.h"

#include "core/base/failure.h"

namespace tallowmere {

std::string GetWordAt(std::string_view text, std::int32_t start) {
  if (start < 1) throw MakeFailure(VbError::kInvalidCall);
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= text.size()) return {};
  const std::size_t blank = text.find(' ', from);
  // With no blank after from, the word runs to the end: "ab cd" from 4 gives "cd".
  return std::string(text.substr(from, blank == std::string_view::npos ? text.npos : blank - from));
}

}  // namespace tallowmere
