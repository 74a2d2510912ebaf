// tallowmere-genproject: writes a deterministic VB6 project of a given size,
// for the benchmarks and for tests that need a large realistic project.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "project_plan.h"
#include "project_writer.h"

// Ranges are checked while the command line is parsed: modules from 1 to 30000, lines from 1 to
// 100000000.
int main(int argc, char** argv) {
  CLI::App app{"Writes a deterministic, realistic Visual Basic 6 project", "tallowmere-genproject"};
  tallowmere::gen::PlanOptions options;
  std::string folder;
  app.add_option("--modules", options.modules, "number of modules (.bas, .cls, .frm)")
      ->check(CLI::Range(1, 30000));
  app.add_option("--lines", options.lines, "total number of lines of all modules")
      ->check(CLI::Range(1LL, 100000000LL));
  app.add_option("--seed", options.seed, "the same seed gives the same project, byte for byte");
  app.add_option("--name", options.name, "the project's name (and .vbp file name)");
  // The output folder is a required positional argument.
  app.add_option("OUT_DIR", folder, "folder to write the project into")->required();
  // Returns from main on a parse error or a help request.
  CLI11_PARSE(app, argc, argv);
  try {
    // The plan is fully made before anything is written.
    const auto plan = tallowmere::gen::MakePlan(options);
    const auto stats = tallowmere::gen::WriteProject(plan, folder);
    // Standard output carries only the project file path; the sizes go to standard error.
    std::printf("%s\n", stats.projectFile.c_str());
    std::fprintf(stderr, "%zu modules, %lld lines, %lld bytes\n", plan.modules.size(), stats.lines,
                 stats.bytes);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tallowmere-genproject: %s\n", error.what());
    return 1;
  }
  return 0;
}
