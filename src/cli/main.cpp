#include <cstdio>

#include "cli/cli_app.h"
#include "cli/interrupt.h"
#include "version/version.h"

int main(int argc, char** argv) {
  tallowmere::InstallInterruptHandler();
  return tallowmere::RunCli(argc, argv, stdout, stderr, tallowmere::VersionText());
}
