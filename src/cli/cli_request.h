#pragma once

#include "cli/cli_options.h"
#include "cli/gate_options.h"
#include "cli/handler_options.h"
#include "cli/review_options.h"
#include "cli/take_back_options.h"
#include "core/project_run/handler_choice.h"

namespace tallowmere {

// Everything the command line was asked for.
struct Request {
  CliOptions options;
  ReviewOptions review;
  GateOptions gate;
  HandlerOptions handlers;
  HandlerChoice handlerChoice;  // what handlers made of it, template read
  TakeBackOptions takeBack;
};

}  // namespace tallowmere
