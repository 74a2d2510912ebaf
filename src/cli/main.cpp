/*
 * Installs the Ctrl+C handler and prepares the console, then passes the arguments, read as UTF-8,
 * to RunCli along with stdout, stderr and the version text.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "cli/console.h"
#include "cli/interrupt.h"
#include "version/version.h"

int main(int argc, char** argv) {
  tallowmere::InstallInterruptHandler();
  tallowmere::PrepareConsole();
  std::vector<std::string> arguments = tallowmere::Utf8Arguments(argc, argv);
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  // Like argv, the array ends with a null pointer; the count passed leaves it out.
  pointers.push_back(nullptr);
  return tallowmere::RunCli(static_cast<int>(arguments.size()), pointers.data(), stdout, stderr,
                            tallowmere::VersionText());
}
