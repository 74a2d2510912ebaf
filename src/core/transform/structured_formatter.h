#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/line_map.h"

namespace tallowmere {

// Indents a module's code by its blocks, as VB developers indent by hand:
// Else, ElseIf and Case at the level of their If or Select, the lines under
// each Case one level deeper, declarations at the body's level, labels in
// column 1, comments at the level of the code they stand in. Empty lines
// stay where the user wrote them, a run of them kept as one. One object
// formats one module, from its first line to its last.
class StructuredFormatter {
 public:
  StructuredFormatter() = default;
  // Notes in map, for each line written, the line read it came from.
  explicit StructuredFormatter(LineMap* map) : map_(map) {}

  // Appends to out what is written for one line as read, followed by CR LF
  // (nothing for an empty line that follows another). Returns the length
  // the progress count takes for the line: the written line's. An indent
  // beyond 16 bits is failure 6.
  std::size_t Add(std::string_view line, std::string& out);

 private:
  enum class Block { kIf, kFor, kDo, kWhile, kWith, kSelect };
  enum class Scope { kModule, kProcedure, kTypeBody, kEnumBody };

  int Level(std::string_view line);
  int ModuleLevel(std::string_view line);
  int ProcedureLevel(std::string_view line);
  int Close(Block block, int count = 1);
  int Inner() const { return 1 + static_cast<int>(blocks_.size()); }
  std::size_t Write(std::string_view line, int indent, std::string& out);

  bool passThrough_ = true;
  Scope scope_ = Scope::kModule;
  std::vector<Block> blocks_;
  bool emptyBefore_ = false;  // the last line written is an empty one
  // A statement continued with " _": its further lines move with its first.
  bool continued_ = false;
  int shift_ = 0;
  LineMap* map_ = nullptr;
  int line_ = -1;  // the line read last, from 0
};

}  // namespace tallowmere
