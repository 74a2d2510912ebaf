#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/project_run/run_options.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tallowmere {

// What the command line asked for. Defaults are the first-start values of
// the stored options, except that the whole project is the target.
struct CliOptions {
  std::string project;
  std::string module;
  bool all = false;
  bool dim = true;
  bool privates = true;
  bool publics = true;
  bool remove = false;
  bool mark = false;
  bool format = true;
  bool stripComments = false;
  bool errorHandlers = true;
  bool json = false;
  bool quiet = false;
  bool verbose = false;
  bool literalCounting = false;  // hidden: the benchmark's cross-check of the word index
  std::string keep;              // the keep list's file, if any
  bool ignoreSelfUses = false;
  std::string layout = "classic";  // the formatter's layout, by its name
  bool ignoreMissing = false;
  // Projects whose modules count as uses without being cleaned: .vbp, .vbg
  // or folders searched for .vbp files.
  std::vector<std::string> context;
  CLI::Option* moduleOption = nullptr;

  bool ModuleGiven() const;
};

void AddOptions(CLI::App& app, CliOptions& options);

// The run's options as the flags ask for them over the module list rows:
// the whole project unless --module names a row (which wins over --all),
// and --strip-comments removes unused code too, as the window's boxes
// would have it. Nothing (after saying why on err) when --module names no
// row. The keep list and the handlers are the caller's to add.
std::optional<RunOptions> RunOptionsFrom(const CliOptions& options,
                                         const std::vector<std::string>& rows, std::FILE* err);

}  // namespace tallowmere
