// The window by keyboard alone: Tab reaches every control in reading order,
// the control that has the focus shows it, and Alt with a menu's letter opens
// that menu.

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "window/window_fixture.h"

namespace tallowmere {
namespace {

using WindowKeyboard = WindowFixture;

// With a project open, so that every control takes the focus: top to
// bottom, and left to right along a row (the Open button stands between
// the mark-as-comment and format boxes).
const std::vector<std::string> kTabOrder = {
    "ListModules", "Check0", "Check1", "Check2",     "Check3", "Check4",
    "Check5",      "Check6", "Check7", "ComOpenVBP", "Check8", "Check9",
    "ComExit",     "ComDetectUnusedDeclarations"};

QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
}

TEST_F(WindowKeyboard, TabGoesTopToBottomLeftToRightAndRoundAgain) {
  auto window = MakeWindowWithProject();
  Widget<QWidget>(*window, "ListModules")->setFocus(Qt::OtherFocusReason);
  std::vector<std::string> reached = {FocusName().toStdString()};
  for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(FocusName().toStdString());
  }
  std::vector<std::string> expected = kTabOrder;
  expected.push_back(kTabOrder.front());
  EXPECT_EQ(reached, expected);
}

// A control looks different while it has the focus: the style's focus frame
// (or its focus colour) is drawn. Space on the focused box then clicks it,
// as the user sees.
TEST_F(WindowKeyboard, TheFocusedControlShowsItsFocus) {
  auto window = MakeWindowWithProject();
  std::vector<QImage> unfocused;
  for (const std::string& name : kTabOrder) {
    unfocused.push_back(Widget<QWidget>(*window, name.c_str())->grab().toImage());
  }
  Widget<QWidget>(*window, "ComDetectUnusedDeclarations")->setFocus(Qt::OtherFocusReason);
  for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* control = Widget<QWidget>(*window, kTabOrder[i].c_str());
    ASSERT_TRUE(control->hasFocus()) << kTabOrder[i];
    EXPECT_NE(control->grab().toImage(), unfocused[i]) << kTabOrder[i] << " shows no focus";
  }
}

TEST_F(WindowKeyboard, SpaceClicksTheBoxThatShowsTheFocus) {
  auto window = MakeWindowWithProject();
  Box(*window, 7)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Box(*window, 7), Qt::Key_Space);
  EXPECT_EQ(window->Model().Check(kFormatCode), 0);
  EXPECT_EQ(Box(*window, 7)->checkState(), Qt::Unchecked);
}

// "&File" and "&Format code", "&Options" and "&Open Project" share their
// letter: the menu comes first, as on Windows, wherever the focus is.
TEST_F(WindowKeyboard, AltAndAMenusLetterOpensTheMenuBeforeAControlsOwn) {
  auto window = MakeWindowWithProject();
  window->activateWindow();
  const struct {
    Qt::Key key;
    const char* menu;
  } cases[] = {{Qt::Key_F, "&File"}, {Qt::Key_O, "&Options"}, {Qt::Key_H, "&Help"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    Widget<QWidget>(*window, "ListModules")->setFocus(Qt::OtherFocusReason);
    const int format = window->Model().Check(kFormatCode);
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    QAction* open = window->menuBar()->activeAction();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text().toStdString(), c.menu);
    EXPECT_EQ(window->Model().Check(kFormatCode), format);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window->menuBar()->setActiveAction(nullptr);
  }
  // A control's own letter that no menu has still reaches it.
  Widget<QWidget>(*window, "ListModules")->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(FocusName().toStdString(), "Check6");
}

}  // namespace
}  // namespace tallowmere
