#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "window/script_scope.h"

namespace tallowmere {

// What the window's command line asks for. Read before the desktop is
// reached, so that --help, --version and a usage error need no display.
struct WindowArguments {
  std::optional<QString> project;
  bool run = false;
  std::optional<QString> screenshot;
  // Pictures of the windows beside the main one, taken with the screenshot.
  std::optional<QString> findingsScreenshot;
  std::optional<QString> reviewScreenshot;
  ScriptScope scope;
  // Set when the program ends here: what it prints, where, and its status.
  std::optional<int> exitStatus;
  QString output;
  bool toStderr = false;
};

WindowArguments ReadWindowArguments(const QStringList& arguments, const QString& version);

}  // namespace tallowmere
