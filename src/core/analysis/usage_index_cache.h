#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/analysis/usage_index.h"
#include "core/project/working_files.h"

namespace tallowmere {

class FrmTallowmere;

// The word indexes of the working files the Public analysis reads. A file is
// indexed once per version of its content, so each module analysed after it
// looks its names up instead of reading every line again; a rewrite gives
// the file a new version and the next look-up indexes it anew.
class UsageIndexCache {
 public:
  struct Module {
    WorkingFiles::Text text;  // keeps the indexed lines alive
    std::uint64_t version = 0;
    UsageIndex index;
    std::int64_t done = 0;  // the read loop's count after the last line
  };

  // The index of the file at path as the working files hold it now.
  const Module& Get(WorkingFiles& files, const std::string& path);

 private:
  std::unordered_map<std::string, std::unique_ptr<Module>> modules_;
};

// The model's cache, made on first use.
UsageIndexCache& UsageIndexesOf(FrmTallowmere& w);

}  // namespace tallowmere
