#include "core/prepare/fit_long_lines.h"

#include <algorithm>

#include "core/project/line_source.h"

namespace tallowmere {
namespace {

constexpr std::string_view kContinuation = "_";
constexpr std::size_t kExtraIndent = 4;

// Positions of the blanks a line may be cut after: outside string literals,
// with a non-blank next, so joining the pieces again gives the same line.
std::vector<std::size_t> CutPoints(std::string_view line) {
  std::vector<std::size_t> cuts;
  bool inString = false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == '"') inString = !inString;
    if (!inString && line[i] == ' ' && line[i + 1] != ' ') cuts.push_back(i);
  }
  return cuts;
}

// One physical line: where its text starts and ends (after the cut blank).
struct Piece {
  std::size_t start;
  std::size_t end;
};

std::optional<std::vector<Piece>> PlanPieces(std::string_view line, std::size_t indent) {
  const std::vector<std::size_t> cuts = CutPoints(line);
  std::vector<Piece> pieces;
  std::size_t start = 0;
  std::size_t prefix = 0;
  auto next = cuts.begin();
  while (prefix + (line.size() - start) > kMaxPhysicalLine) {
    if (pieces.size() + 1 >= static_cast<std::size_t>(kMaxPhysicalLines)) return std::nullopt;
    // The piece, its cut blank and the "_" must fit; an indent that leaves
    // no room for them cannot be continued.
    if (prefix + 1 + kContinuation.size() > kMaxPhysicalLine) return std::nullopt;
    const std::size_t room = kMaxPhysicalLine - prefix - kContinuation.size();
    std::optional<std::size_t> cut;
    for (; next != cuts.end() && *next - start + 1 <= room; ++next) cut = *next;
    if (!cut) return std::nullopt;
    pieces.push_back({start, *cut + 1});
    start = *cut + 1;
    prefix = indent + kExtraIndent;
  }
  pieces.push_back({start, line.size()});
  return pieces;
}

}  // namespace

std::optional<std::string> FitLongLine(std::string_view line, std::string_view lineEnd) {
  if (line.size() <= kMaxPhysicalLine) return std::nullopt;
  const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
  const auto pieces = PlanPieces(line, indent);
  if (!pieces) return std::nullopt;
  std::string out;
  out.reserve(line.size() + pieces->size() * (indent + kExtraIndent + 2 + lineEnd.size()));
  for (std::size_t i = 0; i < pieces->size(); ++i) {
    const Piece& piece = (*pieces)[i];
    if (i > 0) {
      out += lineEnd;
      out.append(indent + kExtraIndent, ' ');
    }
    out += line.substr(piece.start, piece.end - piece.start);
    if (i + 1 < pieces->size()) out += kContinuation;
  }
  return out;
}

std::optional<std::string> FitLongLinesText(std::string_view text) {
  std::optional<std::string> out;
  std::size_t copied = 0;  // text before this is already in out
  std::size_t start = 0;
  while (start < text.size()) {
    const auto [end, next] = FindLineEnd(text, start);
    if (end - start > kMaxPhysicalLine) {
      const std::string_view ending = next == end ? "\r\n" : text.substr(end, next - end);
      if (auto fitted = FitLongLine(text.substr(start, end - start), ending)) {
        if (!out) out.emplace().reserve(text.size() + text.size() / 32);
        out->append(text.substr(copied, start - copied));
        *out += *fitted;
        copied = end;
      }
    }
    start = next;
  }
  if (out) out->append(text.substr(copied));
  return out;
}

}  // namespace tallowmere
