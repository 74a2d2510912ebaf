/*
 * Catches Alt plus a menu's underlined letter for the main window and opens that menu of its menu
 * bar. The filter claims the shortcut-override step, so Qt never matches the key as a control's
 * shortcut, and then selects the menu on the key press that follows.
 */
#include "window/menu_mnemonics.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>

namespace tallowmere {

MenuMnemonicsFirst::MenuMnemonicsFirst(QMainWindow& window) : QObject(&window), window_(window) {}

QAction* MenuMnemonicsFirst::MenuFor(const QKeyEvent& key) const {
  // Only plain Alt counts: Alt+Shift or Ctrl+Alt with the letter falls through to Qt.
  if (key.modifiers() != Qt::AltModifier) return nullptr;
  const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
  for (QAction* menu : window_.menuBar()->actions()) {
    if (menu->isVisible() && QKeySequence::mnemonic(menu->text()) == pressed) return menu;
  }
  return nullptr;
}

bool MenuMnemonicsFirst::eventFilter(QObject* watched, QEvent* event) {
  const bool override = event->type() == QEvent::ShortcutOverride;
  if (!override && event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys aimed at other top-level windows, such as the dialogs, are left alone.
  if (widget == nullptr || widget->window() != &window_) return false;
  QAction* menu = MenuFor(*static_cast<QKeyEvent*>(event));
  if (menu == nullptr) return false;
  // Taken over, the key comes as a key press instead of a shortcut: the
  // controls' mnemonics never see it.
  event->accept();
  if (!override) window_.menuBar()->setActiveAction(menu);
  return true;
}

}  // namespace tallowmere
