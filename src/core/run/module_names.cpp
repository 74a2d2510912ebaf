#include "core/run/module_names.h"

#include <chrono>
#include <utility>
#include <vector>

#include "core/base/failure.h"
#include "core/project_run/project_run.h"
#include "core/project/project_file.h"

namespace tallowmere {

bool GetModulesNames(ProjectRun& run, const std::string& projectPath) {
  Project& project = run.project;
  RunEvents& events = run.events;
  return run.Guard("GetModulesNames", [&] {
    events.OnModulesChanged();
    project.modules.Clear();
    const std::int64_t total = project.files.Size(projectPath);
    events.ResetProgress();
    auto text = project.files.Read(projectPath);
    // Each entry in its sorted place at once would move the listed rows once
    // per entry, which a project of thousands of modules feels. The entries
    // wait and then go in together, in the same places: now and then while
    // the window may look at the list (it does so at most every 30 ms), when
    // the list is full and at the end.
    std::vector<std::string> waiting;
    auto listed = std::chrono::steady_clock::now();
    const auto list = [&] {
      if (waiting.empty()) return;
      events.OnModulesChanged();
      project.modules.AddItems(std::exchange(waiting, {}));
      listed = std::chrono::steady_clock::now();
    };
    try {
      ForEachModuleEntry(
          *text,
          [&](const std::string& row) {
            waiting.push_back(row);
            if (project.modules.Count() + waiting.size() >= static_cast<std::size_t>(kMaxRows)) {
              list();
            }
          },
          [&](std::int64_t done) {
            if (events.EventsBeforeClock() <= 0 &&
                std::chrono::steady_clock::now() - listed >= std::chrono::milliseconds(20)) {
              list();
            }
            events.DoEvents();
            run.SetProgressBar(total, done);
          });
    } catch (...) {
      list();  // the rows read before a failure stay listed
      throw;
    }
    list();
    if (project.modules.Count() == 1) events.SelectModule(0);
    events.ResetProgress();
  });
}

}  // namespace tallowmere
