#pragma once

#include <string>
#include <vector>

#include "project_plan.h"
#include "rng.h"

namespace tallowmere::gen {

// An event handler the form's code must have: "cmdOK_Click", with its
// parameter list as VB6 writes it.
struct Handler {
  std::string name;
  std::string params;  // "(KeyAscii As Integer)" or "()"
};

struct Designer {
  std::vector<std::string> lines;  // VERSION 5.00 through the form's End
  std::vector<Handler> handlers;
  std::string data;  // the .frx: the icon and pictures the lines point into
};

// The designer description of a form: the form's properties, its controls
// (some inside a Frame, some with a Font block), and the binary companion
// file. Aims at about `lines` lines.
Designer MakeDesigner(const ModulePlan& module, Rng& rng, int lines);

}  // namespace tallowmere::gen
