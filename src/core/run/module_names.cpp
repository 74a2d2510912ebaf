#include "core/run/module_names.h"

#include "core/form/frm_tallowmere.h"
#include "core/project/project_file.h"

namespace tallowmere {

bool GetModulesNames(FrmTallowmere& w, const std::string& projectPath) {
  return w.Guard("GetModulesNames", [&] {
    w.EditModules().Clear();
    const std::int64_t total = w.files.Size(projectPath);
    w.ResetProgress();
    auto text = w.files.Read(projectPath);
    ForEachModuleEntry(
        *text, [&](const std::string& row) { w.EditModules().AddItem(row); },
        [&](std::int64_t done) {
          w.DoEvents();
          w.SetProgressBar(total, done);
        });
    if (w.ListModules().Count() == 1) w.SelectRow(0);
    w.ResetProgress();
  });
}

}  // namespace tallowmere
