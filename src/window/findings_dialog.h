#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace tallowmere {

class FrmTallowmere;

// The last run's findings in a table the user sorts by any column, each at
// its line in the user's file and in the working copy; a double-click on a
// row shows the working file's lines around the finding, or the user's file
// around a removed one.
// It stays open beside the window and follows each new run.
class FindingsDialog : public QDialog {
 public:
  explicit FindingsDialog(QWidget* parent);

  // Fills the table from the model's findings and empties the context.
  void ShowFindings(FrmTallowmere& w);
  // Shows the lines around the finding in the table's row as now sorted.
  void ShowContext(int row);

 private:
  FrmTallowmere* w_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* place_ = nullptr;
  QPlainTextEdit* context_ = nullptr;
};

}  // namespace tallowmere
