#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace tallowmere {

class FrmTallowmere;

// The last run's findings in a table the user sorts by any column and
// narrows with a filter, each at its line in the user's file and in the
// working copy, with a count of the rows; a double-click on a row, or Enter,
// shows the working file's lines around the finding, or the user's file
// around a removed one. It stays open beside the window and follows each
// new run.
class FindingsDialog : public QDialog {
 public:
  explicit FindingsDialog(QWidget* parent);

  // Fills the table from the model's findings and empties the context.
  void ShowFindings(FrmTallowmere& w);
  // Shows the lines around the finding in the table's row as now sorted.
  void ShowContext(int row);
  // Places the table beside the window, on the side where the screen has
  // room, so that it covers none of the window.
  void PlaceBeside(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the rows that hold the filter's text in any column, in any case,
  // and counts them.
  void ApplyFilter();

  FrmTallowmere* w_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* place_ = nullptr;
  QPlainTextEdit* context_ = nullptr;
};

}  // namespace tallowmere
