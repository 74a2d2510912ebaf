#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "core/run/unattended_front_end.h"
#include "version/version.h"
#include "window/main_window.h"
#include "window/script_scope.h"
#include "window/window_arguments.h"

namespace {

std::string LocalPath(const QString& path) {
  return QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
}

// The arguments are read under a plain application object, which needs no
// display: --help, --version and a usage error answer on a server or in a
// build job too.
tallowmere::WindowArguments ReadArguments(int argc, char** argv) {
  const QCoreApplication probe(argc, argv);
  return tallowmere::ReadWindowArguments(QCoreApplication::arguments(),
                                         QString::fromUtf8(tallowmere::VersionText()));
}

}  // namespace

// The window, optionally opening a project (a file manager passes it as the
// one argument), choosing the modules a run covers, running the checked
// options and saving a picture of itself, so the README's screenshot comes
// from the real program.
int main(int argc, char** argv) {
  const tallowmere::WindowArguments request = ReadArguments(argc, argv);
  if (request.exitStatus) {
    const QByteArray text = request.output.toLocal8Bit();
    std::fputs(text.constData(), request.toStderr ? stderr : stdout);
    return *request.exitStatus;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tallowmere"));
  QApplication::setApplicationVersion(QString::fromUtf8(tallowmere::VersionText()));

  // A script waits for no one: boxes go to stderr, answered with OK.
  const bool scripted = request.run || request.screenshot.has_value();
  tallowmere::DesktopHooks hooks;
  if (scripted) hooks.unattended = stderr;
  tallowmere::MainWindow window(
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(), hooks);
  window.show();
  if (request.project) window.OpenProjectFile(LocalPath(*request.project));
  const tallowmere::ScriptSteps steps =
      tallowmere::TakeScriptSteps(window, request.scope, request.run, stderr);
  if (steps.endNow) {
    window.close();
    return *steps.endNow;
  }
  if (request.screenshot) {
    QApplication::processEvents();
    bool saved = window.grab().save(*request.screenshot, "PNG");
    if (request.findingsScreenshot) {
      saved = window.SaveFindingsPicture(*request.findingsScreenshot) && saved;
    }
    if (request.reviewScreenshot) {
      saved = window.SaveReviewPicture(*request.reviewScreenshot) && saved;
    }
    window.close();
    if (!saved) return 1;
    return tallowmere::ScriptExitStatus(window.Model(), request.run, steps.covered);
  }
  const int status = QApplication::exec();
  if (scripted) {
    return std::max(status,
                    tallowmere::ScriptExitStatus(window.Model(), request.run, steps.covered));
  }
  return status;
}
