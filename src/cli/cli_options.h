#pragma once

#include <cstdio>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tallowmere {

class FrmTallowmere;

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
  CLI::Option* moduleOption = nullptr;

  bool ModuleGiven() const;
};

void AddOptions(CLI::App& app, CliOptions& options);

// Sets the option boxes from the options, one box at a time in a fixed order
// and each as a click would, so the interlocks between the boxes hold. False
// (after saying so on err) when --module names no row of the module list.
bool ApplyOptions(FrmTallowmere& w, const CliOptions& options, std::FILE* err);

}  // namespace tallowmere
