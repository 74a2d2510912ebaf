#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tallowmere {

class FrmTallowmere;

// The place to review a run and take back what the user chooses: the
// modules the run changed, each with the lines it added and removed; the
// selected module's user file against its working copy, line by line, the
// changes coloured, with both line numbers and the finding beside its line;
// and "Take back this module", "Take back all" and "Undo take back", each
// after a confirmation that names the files. A refusal names the files and
// nothing is written.
class ReviewDialog : public QDialog {
 public:
  // What the dialog asks of the desktop: a yes or no, and a box.
  struct Desktop {
    std::function<bool(const std::string& text)> confirm;
    std::function<void(const std::string& text, bool failed)> tell;
  };

  ReviewDialog(QWidget* parent, Desktop desktop);

  // Lists the modules the model's working copy changes, and shows the first.
  void ShowReview(FrmTallowmere& w);
  // Shows the module of the list's row.
  void ShowModule(int row);
  // The commands, as their buttons start them.
  void TakeBackModule();
  void TakeBackAll();
  void UndoTakeBack();
  // Where the user left it last, or beside the window, large enough for a
  // module's code.
  void PlaceFirst(const QWidget& window);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TakeBack(const std::vector<std::string>& rows);
  void KeepPlace();

  Desktop desktop_;
  FrmTallowmere* w_ = nullptr;
  QListWidget* modules_ = nullptr;
  QTableWidget* lines_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* takeBack_ = nullptr;
  QPushButton* takeBackAll_ = nullptr;
  QPushButton* undo_ = nullptr;
  bool placed_ = false;
};

}  // namespace tallowmere
