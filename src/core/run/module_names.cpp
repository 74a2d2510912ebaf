#include "core/run/module_names.h"

#include <chrono>
#include <utility>
#include <vector>

#include "core/base/failure.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/project_file.h"

namespace tallowmere {

bool GetModulesNames(FrmTallowmere& w, const std::string& projectPath) {
  return w.Guard("GetModulesNames", [&] {
    w.EditModules().Clear();
    const std::int64_t total = w.files.Size(projectPath);
    w.ResetProgress();
    auto text = w.files.Read(projectPath);
    // Each entry in its sorted place at once would move the listed rows once
    // per entry, which a project of thousands of modules feels. The entries
    // wait and then go in together, in the same places: now and then while
    // the window may look at the list (it does so at most every 30 ms), when
    // the list is full and at the end.
    std::vector<std::string> waiting;
    auto listed = std::chrono::steady_clock::now();
    const auto list = [&] {
      if (waiting.empty()) return;
      w.EditModules().AddItems(std::exchange(waiting, {}));
      listed = std::chrono::steady_clock::now();
    };
    try {
      ForEachModuleEntry(
          *text,
          [&](const std::string& row) {
            waiting.push_back(row);
            if (w.ListModules().Count() + waiting.size() >= static_cast<std::size_t>(kMaxRows)) {
              list();
            }
          },
          [&](std::int64_t done) {
            if (w.EventsBeforeClock() <= 0 &&
                std::chrono::steady_clock::now() - listed >= std::chrono::milliseconds(20)) {
              list();
            }
            w.DoEvents();
            w.SetProgressBar(total, done);
          });
    } catch (...) {
      list();  // the rows read before a failure stay listed
      throw;
    }
    list();
    if (w.ListModules().Count() == 1) w.SelectRow(0);
    w.ResetProgress();
  });
}

}  // namespace tallowmere
