#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class QMainWindow;

namespace tallowmere {

// Alt and a menu's underlined letter opens that menu, as on Windows, even
// where a control's caption underlines the same letter ("&Format code"
// against "&File", "&Open Project" against "&Options"): Qt would take such
// a key as ambiguous and only move the focus to the control. Installed on
// the application; it acts on the window's own keys only.
class MenuMnemonicsFirst : public QObject {
 public:
  explicit MenuMnemonicsFirst(QMainWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The menu of the menu bar whose mnemonic the key is, or null.
  QAction* MenuFor(const QKeyEvent& key) const;

  QMainWindow& window_;
};

}  // namespace tallowmere
