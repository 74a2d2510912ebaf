/*
 * Supplies a HelpViewer pair: a check that some program opens compiled help, true outright on
 * Windows, and Show, which hands the path to the desktop and returns an error text only when that
 * fails.
 */
#include "window/desktop_help.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QUrl>

namespace tallowmere {
namespace {

// Freedesktop desktops say which program opens a type through xdg-mime;
// compiled help goes by two names.
bool ChmViewerRegistered() {
#ifdef _WIN32
  return true;
#else
  for (const char* type : {"application/vnd.ms-htmlhelp", "application/x-chm"}) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(type)});
    // A query still running after three seconds is killed and reaped, and the other type name is
    // tried.
    if (!query.waitForFinished(3000)) {
      query.kill();
      query.waitForFinished();
      continue;
    }
    // Registered means the query exited cleanly and printed a program name.
    if (query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty()) return true;
  }
  return false;
#endif
}

std::optional<std::string> Show(const std::string& path) {
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())))) {
    return std::nullopt;
  }
  return "No program on this desktop could show the help file " + path + ".";
}

}  // namespace

HelpViewer DesktopHelpViewer() { return {ChmViewerRegistered, Show}; }

}  // namespace tallowmere
