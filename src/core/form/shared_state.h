#pragma once

#include <cstdint>
#include <string>

namespace tallowmere {

// The fields every procedure of the window shares.
struct SharedState {
  std::int32_t DimTotal = 0;
  std::int32_t PrivateTotal = 0;
  std::int32_t PublicTotal = 0;
  std::int32_t DimUnused = 0;
  std::int32_t PrivateUnused = 0;
  std::int32_t PublicUnused = 0;
  std::int16_t ModuleIndex = 0;
  std::string UserDataPath;
  std::string LineBreak = "\r\n";
  bool ChecksActive = false;
  std::int16_t RemoveUnusedChoice = 0;
};

}  // namespace tallowmere
