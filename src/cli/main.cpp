#include <cstdio>

#include "cli/cli_app.h"

int main(int argc, char** argv) { return tallowmere::RunCli(argc, argv, stdout, stderr); }
