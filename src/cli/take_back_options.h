#pragma once

#include <cstdio>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace tallowmere {

// Taking the working copy back into the user's files, with no new run:
// every module the last run changed, or the one --module names; or the
// take back undone.
struct TakeBackOptions {
  bool takeBack = false;
  bool undo = false;

  bool Asked() const { return takeBack || undo; }
};

void AddTakeBackOptions(CLI::App& app, TakeBackOptions& options);

// Takes back (or undoes) in the working copy of project (in workingFolder,
// or beside the project when empty), module empty for every changed one;
// says on out each file written and on err each refused. The exit status:
// 0 when all went, 1 when a file was refused (nothing written then), 2
// when there is no working copy to take back from or no such module.
int TakeBackCommand(const TakeBackOptions& options, const std::string& project,
                    const std::string& module, const std::string& workingFolder, std::FILE* out,
                    std::FILE* err);

}  // namespace tallowmere
