#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "core/run/unattended_front_end.h"
#include "version/version.h"
#include "window/main_window.h"

namespace {

std::string LocalPath(const QString& path) {
  return QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
}

}  // namespace

// The window, optionally opening a project (a file manager passes it as the
// one argument), running the checked options and saving a picture of
// itself, so the README's screenshot comes from the real program.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tallowmere"));
  QApplication::setApplicationVersion(QString::fromUtf8(tallowmere::VersionText()));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Cleans Visual Basic 6 projects."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the project FILE."),
                                QStringLiteral("FILE"));
  const QCommandLineOption run(QStringLiteral("run"),
                               QStringLiteral("Do all the checked options."));
  const QCommandLineOption shot(QStringLiteral("screenshot"),
                                QStringLiteral("Save a picture of the window as PNG and exit."),
                                QStringLiteral("PNG"));
  parser.addOptions({open, run, shot});
  parser.addPositionalArgument(QStringLiteral("PROJECT.vbp"), QStringLiteral("Open this project."),
                               QStringLiteral("[PROJECT.vbp]"));
  parser.process(app);

  // A script waits for no one: boxes go to stderr, answered with OK.
  const bool scripted = parser.isSet(run) || parser.isSet(shot);
  tallowmere::DesktopHooks hooks;
  if (scripted) hooks.unattended = stderr;
  tallowmere::MainWindow window(
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(), hooks);
  window.show();
  QStringList projects = parser.positionalArguments();
  if (parser.isSet(open)) projects.prepend(parser.value(open));
  if (!projects.isEmpty()) window.OpenProjectFile(LocalPath(projects.front()));
  if (parser.isSet(run)) window.RunCommand(true);
  if (parser.isSet(shot)) {
    QApplication::processEvents();
    const bool saved = window.grab().save(parser.value(shot), "PNG");
    window.close();
    if (!saved) return 1;
    return tallowmere::UnattendedExitStatus(window.Model());
  }
  const int status = QApplication::exec();
  if (scripted) return std::max(status, tallowmere::UnattendedExitStatus(window.Model()));
  return status;
}
