#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include "window/main_window.h"

// The window, optionally opening a project, running the checked options and
// saving a picture of itself, so the README's screenshot comes from the
// real program.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tallowmere"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Cleans Visual Basic 6 projects."));
  parser.addHelpOption();
  const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the project FILE."),
                                QStringLiteral("FILE"));
  const QCommandLineOption run(QStringLiteral("run"),
                               QStringLiteral("Do all the checked options."));
  const QCommandLineOption shot(QStringLiteral("screenshot"),
                                QStringLiteral("Save a picture of the window as PNG and exit."),
                                QStringLiteral("PNG"));
  parser.addOptions({open, run, shot});
  parser.process(app);

  tallowmere::MainWindow window(
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  window.show();
  if (parser.isSet(open)) {
    window.OpenProjectFile(
        QFile::encodeName(QFileInfo(parser.value(open)).absoluteFilePath()).toStdString());
  }
  if (parser.isSet(run)) window.RunCommand(true);
  if (parser.isSet(shot)) {
    QApplication::processEvents();
    const bool saved = window.grab().save(parser.value(shot), "PNG");
    window.close();
    return saved ? 0 : 1;
  }
  return QApplication::exec();
}
