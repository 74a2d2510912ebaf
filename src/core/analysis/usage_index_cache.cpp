#include "core/analysis/usage_index_cache.h"

#include <vector>

#include "core/project/line_source.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {

const UsageIndexCache::Module& UsageIndexCache::Get(WorkingFiles& files, const std::string& path) {
  const std::uint64_t version = files.Version(path);
  auto& slot = modules_[path];
  if (slot && slot->version == version) return *slot;
  auto module = std::make_unique<Module>();
  module->text = files.Read(path);
  module->version = version;
  // The lines exactly as the module read loop hands them out.
  LineSource source(*module->text);
  std::vector<std::string_view> lines;
  while (!source.AtEnd()) lines.push_back(source.ReadLine());
  module->done = source.Done();
  module->index = UsageIndex(std::move(lines));
  slot = std::move(module);
  return *slot;
}

UsageIndexCache& UsageIndexesOf(FrmTallowmere& w) {
  if (!w.usageIndexes) w.usageIndexes = std::make_shared<UsageIndexCache>();
  return *w.usageIndexes;
}

}  // namespace tallowmere
