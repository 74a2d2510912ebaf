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
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/base/display_text.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/finding_context.h"
#include "window/beside_place.h"
#include "window/kept_place.h"

namespace tallowmere {
namespace {

enum Column { kModule, kLine, kWorkingLine, kVerdict, kWhy, kKind, kName, kRow, kColumns };

// What the window opens large enough to show.
constexpr int kShownRows = 20;
constexpr const char* kPlaceName = "Findings";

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
  setSizeGripEnabled(true);
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("FindingsTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Module"), QStringLiteral("Line"),
                                     QStringLiteral("Working line"), QStringLiteral("Verdict"),
                                     QStringLiteral("Why"), QStringLiteral("Kind"),
                                     QStringLiteral("Name"), QStringLiteral("Row")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // Rows as high as their text needs: a reviewer reads many at once.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Every cell is read whole: the columns are as wide as their longest, and
  // the table scrolls sideways when the window is narrower.
  table_->setTextElideMode(Qt::ElideNone);
  table_->installEventFilter(this);
  // The rows keep the run's order until the user clicks a column.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  connect(table_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { ShowContext(row); });
  // The code follows the row the user moves to, by mouse or keys.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (row >= 0 && !table_->isRowHidden(row)) {
      ShowContext(row);
    } else {
      ClearContext();
    }
  });
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("FindingsFilter"));
  filter_->setPlaceholderText(QStringLiteral("Filter: a module, a name, a verdict, a reason..."));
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
  auto* code = new QWidget(this);
  auto* codeLayout = new QVBoxLayout(code);
  codeLayout->setContentsMargins(0, 0, 0, 0);
  codeLayout->addWidget(place_);
  codeLayout->addWidget(context_, 1);
  // The user shares the height between the table and the code.
  split_ = new QSplitter(Qt::Vertical, this);
  split_->setObjectName(QStringLiteral("FindingsSplit"));
  split_->setChildrenCollapsible(false);
  split_->addWidget(table_);
  split_->addWidget(code);
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(filter_, 1);
  top->addWidget(count_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split_, 1);
}

void FindingsDialog::ShowFindings(FrmTallowmere& w) {
  w_ = &w;
  // Rows go in unsorted, or each new row would move while it is filled.
  table_->setSortingEnabled(false);
  const QSignalBlocker quiet(table_);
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
    table_->setItem(row, kWhy, Item(QString::fromStdString(finding.reason)));
    table_->setItem(row, kKind, Item(QString::fromStdString(finding.kind)));
    table_->setItem(row, kName, Item(Decode(finding.name)));
    table_->setItem(row, kRow, Item(QString::fromStdString(RowFate(finding))));
  }
  table_->setSortingEnabled(true);
  table_->resizeColumnsToContents();
  table_->setCurrentCell(-1, -1);
  ApplyFilter();
  ClearContext();
}

int FindingsDialog::TableHeight() const {
  // A few pixels spare, as the header's own rounding may take them.
  constexpr int kSpare = 4;
  return 2 * table_->frameWidth() + table_->horizontalHeader()->sizeHint().height() +
         kShownRows * table_->verticalHeader()->defaultSectionSize() +
         table_->horizontalScrollBar()->sizeHint().height() + kSpare;
}

QSize FindingsDialog::DefaultSize() const {
  const QHeaderView* header = table_->horizontalHeader();
  const int frame = 2 * table_->frameWidth();
  int columns = 0;
  for (int column = 0; column < kColumns; ++column) columns += header->sectionSize(column);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QMargins margins = layout()->contentsMargins();
  const int spacing = layout()->spacing();
  // A few pixels spare: the header's own rounding must not cut the last column.
  constexpr int kSpare = 4;
  const int width = margins.left() + margins.right() + frame + columns + scrollBar + kSpare;
  const int tableHeight = TableHeight();
  const int codeLines = 2 * kContextLines + 1;
  const int codeHeight = place_->sizeHint().height() + spacing + 2 * context_->frameWidth() +
                         codeLines * QFontMetrics(context_->font()).lineSpacing() +
                         2 * static_cast<int>(context_->document()->documentMargin());
  const int height = margins.top() + margins.bottom() + filter_->sizeHint().height() + spacing +
                     tableHeight + split_->handleWidth() + codeHeight;
  QSize size(std::max(width, 640), height);
  if (const QScreen* shown = screen()) {
    // The frame's own share of the screen: the title bar and borders.
    const QSize room = shown->availableGeometry().size() - (frameGeometry().size() - this->size());
    size = size.boundedTo(room);
  }
  return size;
}

void FindingsDialog::PlaceFirst(const QWidget& window) {
  if (w_ == nullptr || !RestorePlace(*this, *w_, kPlaceName)) {
    resize(DefaultSize());
    // The splitter at its new height before it is shared; and what the style
    // takes around the table that the sum of its columns does not tell.
    layout()->activate();
    int columns = 0;
    for (int column = 0; column < kColumns; ++column) {
      columns += table_->horizontalHeader()->sectionSize(column);
    }
    const int scrollBar = table_->verticalScrollBar()->sizeHint().width();
    const int lacking = columns + scrollBar - table_->viewport()->width();
    if (lacking > 0) {
      QSize wider(width() + lacking, height());
      if (const QScreen* shown = screen()) wider = wider.boundedTo(shown->availableGeometry().size());
      resize(wider);
      layout()->activate();
    }
    const int tableShare = TableHeight();
    split_->setSizes({tableShare, std::max(0, split_->height() - tableShare)});
    const QScreen* screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      move(BesidePlace(window.frameGeometry(), frameGeometry().size(),
                       screen->availableGeometry()));
    }
  }
  placed_ = true;
  KeepPlace();
}

void FindingsDialog::KeepPlace() {
  if (placed_ && w_ != nullptr) tallowmere::KeepPlace(*this, *w_, kPlaceName);
}

void FindingsDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  KeepPlace();
}

void FindingsDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  KeepPlace();
}

void FindingsDialog::ClearContext() {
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
  // No code of a row the user no longer sees.
  const int current = table_->currentRow();
  if (current >= 0 && table_->isRowHidden(current)) {
    table_->setCurrentCell(-1, -1);
    ClearContext();
  }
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
