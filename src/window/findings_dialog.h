#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;

namespace tallowmere {

class FrmTallowmere;

// The last run's findings in a table the user sorts by any column and
// narrows with a filter, each at its line in the user's file and in the
// working copy, with its verdict and why, and a count of the rows; the
// selected row's code shows below it: the working file's lines around the
// finding, or the user's file around a removed one. It stays open beside
// the window, follows each new run, and opens again where the user left it.
class FindingsDialog : public QDialog {
 public:
  explicit FindingsDialog(QWidget* parent);

  // Fills the table from the model's findings and empties the context.
  void ShowFindings(FrmTallowmere& w);
  // Shows the lines around the finding in the table's row as now sorted.
  void ShowContext(int row);
  // Where the user left it last, or, the first time, large enough for
  // twenty rows and their code, beside the window on the side where the
  // screen has room, so that it covers none of the window.
  void PlaceFirst(const QWidget& window);
  // The size that shows twenty rows, every column whole and the code of
  // one finding, as far as the screen has room.
  QSize DefaultSize() const;
  // The table's height for twenty rows and its header.
  int TableHeight() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shows the rows that hold the filter's text in any column, in any case,
  // and counts them; the code shown goes with a row the filter hides.
  void ApplyFilter();
  // The model keeps where the window stands, for the next start.
  void KeepPlace();
  void ClearContext();

  FrmTallowmere* w_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* place_ = nullptr;
  QPlainTextEdit* context_ = nullptr;
  QSplitter* split_ = nullptr;
  bool placed_ = false;  // shown where it belongs: moves from now on are the user's
};

}  // namespace tallowmere
