/*
 * Turns the window program's command line into a WindowArguments request with Qt's
 * QCommandLineParser. It declares the options and one optional positional project, then parses
 * them. A parse error, --help or --version fills in an exit status and the text to print, and
 * returns at once. Otherwise the request carries the project, the run flag, the screenshot paths
 * and the scope for the window to act on.
 */
#include "window/window_arguments.h"

#include <QCommandLineParser>

namespace tallowmere {

WindowArguments ReadWindowArguments(const QStringList& arguments, const QString& version) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Cleans Visual Basic 6 projects."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption shownVersion({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Show the version and exit."));
  const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the project FILE."),
                                QStringLiteral("FILE"));
  const QCommandLineOption all(
      QStringLiteral("all"),
      QStringLiteral("Analyse the entire project (sets \"Analize entire project\")."));
  const QCommandLineOption module(
      QStringLiteral("module"),
      QStringLiteral("Analyse just the module NAME, as the module list shows it (any case)."),
      QStringLiteral("NAME"));
  const QCommandLineOption run(QStringLiteral("run"),
                               QStringLiteral("Do all the checked options."));
  const QCommandLineOption shot(QStringLiteral("screenshot"),
                                QStringLiteral("Save a picture of the window as PNG and exit."),
                                QStringLiteral("PNG"));
  const QCommandLineOption findingsShot(
      QStringLiteral("findings-screenshot"),
      QStringLiteral("With --screenshot: save a picture of the Findings window as PNG too."),
      QStringLiteral("PNG"));
  const QCommandLineOption reviewShot(
      QStringLiteral("review-screenshot"),
      QStringLiteral("With --screenshot: save a picture of the Review window as PNG too."),
      QStringLiteral("PNG"));
  parser.addOptions({help, shownVersion, open, all, module, run, shot, findingsShot, reviewShot});
  parser.addPositionalArgument(QStringLiteral("PROJECT.vbp"), QStringLiteral("Open this project."),
                               QStringLiteral("[PROJECT.vbp]"));

  WindowArguments request;
  // parse() only reports failure, so the caller decides how to exit: status 2 and a one-line hint
  // on stderr.
  if (!parser.parse(arguments)) {
    request.exitStatus = 2;
    request.toStderr = true;
    request.output = QStringLiteral("tallowmere: ") + parser.errorText() +
                     QStringLiteral("\nTry 'tallowmere --help'.\n");
    return request;
  }
  // Help is tested before version, so giving both prints only the help.
  if (parser.isSet(help)) {
    request.exitStatus = 0;
    request.output = parser.helpText();
    return request;
  }
  if (parser.isSet(shownVersion)) {
    request.exitStatus = 0;
    request.output = QStringLiteral("Tallowmere ") + version + QStringLiteral("\n");
    return request;
  }
  // --open goes in front of the positionals, so it wins and any further projects are dropped:
  // "--open A.vbp B.vbp" opens A.vbp.
  QStringList projects = parser.positionalArguments();
  if (parser.isSet(open)) projects.prepend(parser.value(open));
  if (!projects.isEmpty()) request.project = projects.front();
  request.run = parser.isSet(run);
  if (parser.isSet(shot)) request.screenshot = parser.value(shot);
  if (parser.isSet(findingsShot)) request.findingsScreenshot = parser.value(findingsShot);
  if (parser.isSet(reviewShot)) request.reviewScreenshot = parser.value(reviewShot);
  request.scope.all = parser.isSet(all);
  // The module name is passed on as typed; matching it against the module list happens elsewhere.
  if (parser.isSet(module)) request.scope.module = parser.value(module).toStdString();
  return request;
}

}  // namespace tallowmere
