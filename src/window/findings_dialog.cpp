#include "window/findings_dialog.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <string>

#include "core/base/display_text.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/finding_context.h"
#include "window/beside_place.h"

namespace tallowmere {
namespace {

enum Column { kModule, kLine, kWorkingLine, kVerdict, kKind, kName, kRow, kColumns };

// Project texts are Windows-1252 unless they happen to be valid UTF-8.
QString Decode(std::string_view text) { return QString::fromStdString(DisplayText(text)); }

QTableWidgetItem* Item(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// A line number that sorts as a number; empty for none.
QTableWidgetItem* NumberItem(int number) {
  QTableWidgetItem* item = Item(QString());
  if (number > 0) item->setData(Qt::DisplayRole, number);
  return item;
}

}  // namespace

FindingsDialog::FindingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindingsDialog"));
  setWindowTitle(QStringLiteral("Findings"));
  resize(640, 480);
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("FindingsTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Module"), QStringLiteral("Line"),
                                     QStringLiteral("Working line"), QStringLiteral("Verdict"),
                                     QStringLiteral("Kind"), QStringLiteral("Name"),
                                     QStringLiteral("Row")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // A name is read whole: its column is as wide as the longest, and the
  // table scrolls sideways when the window is narrower.
  table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::ResizeToContents);
  table_->setTextElideMode(Qt::ElideNone);
  table_->installEventFilter(this);
  // The rows keep the run's order until the user clicks a column.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  connect(table_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { ShowContext(row); });
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("FindingsFilter"));
  filter_->setPlaceholderText(QStringLiteral("Filter: a module, a name, a verdict..."));
  filter_->setClearButtonEnabled(true);
  connect(filter_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("FindingsCount"));
  place_ = new QLabel(this);
  place_->setObjectName(QStringLiteral("FindingPlace"));
  place_->setTextFormat(Qt::PlainText);
  context_ = new QPlainTextEdit(this);
  context_->setObjectName(QStringLiteral("FindingContext"));
  context_->setReadOnly(true);
  context_->setLineWrapMode(QPlainTextEdit::NoWrap);
  context_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* top = new QHBoxLayout;
  top->addWidget(filter_, 1);
  top->addWidget(count_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(table_, 3);
  layout->addWidget(place_);
  layout->addWidget(context_, 2);
}

void FindingsDialog::ShowFindings(FrmTallowmere& w) {
  w_ = &w;
  // Rows go in unsorted, or each new row would move while it is filled.
  table_->setSortingEnabled(false);
  table_->clearContents();
  table_->setRowCount(static_cast<int>(w.findings.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const Finding& finding = w.findings[static_cast<std::size_t>(row)];
    // The user's file as the project lists it; its row in the module list,
    // as the model holds it, for reading the working file again.
    QTableWidgetItem* module = Item(Decode(w.ModulePath(finding.module)));
    module->setData(Qt::UserRole, QByteArray::fromStdString(finding.module));
    table_->setItem(row, kModule, module);
    table_->setItem(row, kLine, NumberItem(finding.originalLine));
    table_->setItem(row, kWorkingLine, NumberItem(finding.workingLine));
    table_->setItem(row, kVerdict, Item(QString::fromStdString(finding.verdict)));
    table_->setItem(row, kKind, Item(QString::fromStdString(finding.kind)));
    table_->setItem(row, kName, Item(Decode(finding.name)));
    table_->setItem(row, kRow, Item(QString::fromStdString(RowFate(finding))));
  }
  table_->setSortingEnabled(true);
  table_->resizeColumnsToContents();
  ApplyFilter();
  place_->clear();
  context_->clear();
}

void FindingsDialog::ApplyFilter() {
  const QString wanted = filter_->text().trimmed();
  int shown = 0;
  for (int row = 0; row < table_->rowCount(); ++row) {
    bool match = wanted.isEmpty();
    for (int column = 0; !match && column < kColumns; ++column) {
      const QTableWidgetItem* item = table_->item(row, column);
      match = item != nullptr && item->text().contains(wanted, Qt::CaseInsensitive);
    }
    table_->setRowHidden(row, !match);
    if (match) ++shown;
  }
  count_->setText(QString::fromStdString(FindingsCount(shown, table_->rowCount())));
}

bool FindingsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter shows the code around the finding, as a double-click does, and
    // does not close the window as a dialog's Enter would.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowContext(table_->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FindingsDialog::PlaceBeside(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  move(BesidePlace(window.frameGeometry(), frameGeometry().size(), screen->availableGeometry()));
}

void FindingsDialog::ShowContext(int row) {
  if (w_ == nullptr || row < 0 || row >= table_->rowCount()) return;
  // The row itself says where to look: a run under way may have cleared the
  // model's findings while the table still shows the last ones.
  const std::string module =
      table_->item(row, kModule)->data(Qt::UserRole).toByteArray().toStdString();
  const FindingContext context =
      ContextOf(*w_, module, table_->item(row, kLine)->data(Qt::DisplayRole).toInt(),
                table_->item(row, kWorkingLine)->data(Qt::DisplayRole).toInt());
  place_->setText(QString::fromStdString(context.place));
  context_->setPlainText(QString::fromStdString(context.lines));
  if (!context.readable) return;
  // Centre the finding's line.
  QTextCursor cursor(context_->document()->findBlockByNumber(context.markedLine));
  context_->setTextCursor(cursor);
  context_->centerCursor();
}

}  // namespace tallowmere
