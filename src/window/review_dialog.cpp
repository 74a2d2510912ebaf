/*
 * Lists each module the last run changed in the working copy, shows its user file against the
 * working copy line by line, and takes changes back on request. ShowReview fills the module list
 * from the model and keeps each module's row key in the item's data. ShowModule reads that key
 * back to build the line table. The take-back commands confirm through the desktop hooks, call the
 * core take back, report the outcome, and call ShowReview again to refresh. Once PlaceFirst has
 * run, the dialog stores its place with the model on each move or resize.
 */
#include "window/review_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/display_text.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/review_lines.h"
#include "core/run/take_back.h"
#include "window/beside_place.h"
#include "window/kept_place.h"

namespace tallowmere {
namespace {

// Columns of the line table in order; kColumns is their count and sizes the table.
enum Column { kUserLine, kWorkingLine, kSign, kText, kFinding, kColumns };
constexpr const char* kPlaceName = "Review";
// Removed lines on light red, added ones on light green, as diffs show them.
const QColor kRemovedColour(255, 221, 221);
const QColor kAddedColour(221, 255, 221);

// Every text taken from the project passes through DisplayText before it becomes a QString.
QString Decode(std::string_view text) { return QString::fromStdString(DisplayText(text)); }

// Leaving out ItemIsEditable keeps cells read-only, and an invalid colour, the QColor() that
// unchanged lines get, keeps the table's own background.
QTableWidgetItem* Cell(const QString& text, const QColor& background) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (background.isValid()) item->setBackground(background);
  return item;
}

// Zero or below shows as an empty cell rather than a number.
QString Number(int number) { return number > 0 ? QString::number(number) : QString(); }

// "a.bas, b.frm and c.cls", one path to a line when there are many.
std::string FileList(const std::vector<std::string>& paths) {
  // Each path goes on a line of its own after a line break, so the result can follow a message's
  // first sentence; no paths gives an empty string.
  std::string text;
  for (const std::string& path : paths) text += "\r\n" + path;
  return text;
}

}  // namespace

ReviewDialog::ReviewDialog(QWidget* parent, Desktop desktop)
    : QDialog(parent), desktop_(std::move(desktop)) {
  setObjectName(QStringLiteral("ReviewDialog"));
  setWindowTitle(QStringLiteral("Review"));
  setSizeGripEnabled(true);
  modules_ = new QListWidget(this);
  modules_->setObjectName(QStringLiteral("ReviewModules"));
  // Every change of the current row redraws the table; ShowReview blocks this signal while it
  // refills the list.
  connect(modules_, &QListWidget::currentRowChanged, this, [this](int row) { ShowModule(row); });
  lines_ = new QTableWidget(0, kColumns, this);
  lines_->setObjectName(QStringLiteral("ReviewLines"));
  lines_->setHorizontalHeaderLabels({QStringLiteral("Yours"), QStringLiteral("Cleaned"),
                                     QString(), QStringLiteral("Line"),
                                     QStringLiteral("Finding")});
  lines_->verticalHeader()->hide();
  lines_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are fixed at one line of the font plus 4 pixels.
  lines_->verticalHeader()->setDefaultSectionSize(lines_->fontMetrics().height() + 4);
  lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lines_->setShowGrid(false);
  lines_->setWordWrap(false);
  lines_->horizontalHeader()->setStretchLastSection(true);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("ReviewSummary"));
  takeBack_ = new QPushButton(QStringLiteral("&Take back this module"), this);
  takeBack_->setObjectName(QStringLiteral("ReviewTakeBack"));
  takeBackAll_ = new QPushButton(QStringLiteral("Take back &all"), this);
  takeBackAll_->setObjectName(QStringLiteral("ReviewTakeBackAll"));
  undo_ = new QPushButton(QStringLiteral("&Undo take back"), this);
  undo_->setObjectName(QStringLiteral("ReviewUndo"));
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  connect(takeBack_, &QPushButton::clicked, this, [this] { TakeBackModule(); });
  connect(takeBackAll_, &QPushButton::clicked, this, [this] { TakeBackAll(); });
  connect(undo_, &QPushButton::clicked, this, [this] { UndoTakeBack(); });
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  // With autoDefault off, pressing Enter in the list or the table does not click the focused
  // button, such as a take back.
  for (QPushButton* button : {takeBack_, takeBackAll_, undo_, close}) button->setAutoDefault(false);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(modules_);
  split->addWidget(lines_);
  // The table takes all extra width, and the module list keeps its own.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(takeBack_);
  buttons->addWidget(takeBackAll_);
  buttons->addWidget(undo_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(split, 1);
  layout->addLayout(buttons);
}

void ReviewDialog::ShowReview(FrmTallowmere& w) {
  w_ = &w;
  // The blocker lasts to the end of the function, so neither the clear, the additions nor
  // setCurrentRow below redraws the table; ShowModule is called once, directly, at the end.
  const QSignalBlocker quiet(modules_);
  modules_->clear();
  const std::vector<ChangedModule> changed = ChangedModules(w.project);
  for (const ChangedModule& module : changed) {
    auto* item = new QListWidgetItem(QStringLiteral("%1   +%2 \u2212%3")
                                         .arg(Decode(module.userPath))
                                         .arg(module.added)
                                         .arg(module.removed));
    // The module's row key is kept in the item, because the text is only for display; ShowModule
    // and the take-back commands read it back.
    item->setData(Qt::UserRole, QByteArray::fromStdString(module.row));
    modules_->addItem(item);
  }
  summary_->setText(changed.empty()
                        ? QStringLiteral("The working copy changes none of your files.")
                        : QStringLiteral("%1 of your files changed by the last run.")
                              .arg(changed.size()));
  takeBack_->setEnabled(!changed.empty());
  takeBackAll_->setEnabled(!changed.empty());
  // Undo follows whether anything was taken back, not the current changes, so it can be on while
  // the list is empty.
  undo_->setEnabled(!TakenBack(w.project).empty());
  // -1 when the list is empty, so ShowModule clears the table and returns.
  modules_->setCurrentRow(changed.empty() ? -1 : 0);
  ShowModule(modules_->currentRow());
}

void ReviewDialog::ShowModule(int row) {
  // The table is emptied before the checks, so a bad row or a missing model leaves it blank.
  lines_->clearContents();
  lines_->setRowCount(0);
  if (w_ == nullptr || row < 0 || row >= modules_->count()) return;
  const std::string module = modules_->item(row)->data(Qt::UserRole).toByteArray().toStdString();
  const std::vector<ReviewLine> lines = ReviewLines(w_->project, w_->findings, module);
  lines_->setRowCount(static_cast<int>(lines.size()));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int i = 0; i < lines_->rowCount(); ++i) {
    const ReviewLine& line = lines[static_cast<std::size_t>(i)];
    const QColor colour = line.kind == ReviewLineKind::kRemoved ? kRemovedColour
                          : line.kind == ReviewLineKind::kAdded ? kAddedColour
                                                                : QColor();
    const QString sign = line.kind == ReviewLineKind::kRemoved ? QStringLiteral("-")
                         : line.kind == ReviewLineKind::kAdded ? QStringLiteral("+")
                                                               : QString();
    QString text = Decode(line.text);
    // Tabs become four spaces so that the fixed-width column lines up the same on every row.
    text.replace('\t', QStringLiteral("    "));
    lines_->setItem(i, kUserLine, Cell(Number(line.userLine), colour));
    lines_->setItem(i, kWorkingLine, Cell(Number(line.workingLine), colour));
    lines_->setItem(i, kSign, Cell(sign, colour));
    QTableWidgetItem* code = Cell(text, colour);
    code->setFont(fixed);
    lines_->setItem(i, kText, code);
    lines_->setItem(i, kFinding, Cell(Decode(line.finding), colour));
  }
  lines_->resizeColumnsToContents();
  // The first change in view, the line numbers with it.
  const auto first = std::find_if(lines.begin(), lines.end(), [](const ReviewLine& line) {
    return line.kind != ReviewLineKind::kSame;
  });
  // With no change at all, the view stays at the top.
  if (first != lines.end()) {
    lines_->scrollToItem(lines_->item(static_cast<int>(first - lines.begin()), kUserLine),
                         QAbstractItemView::PositionAtCenter);
  }
}

void ReviewDialog::TakeBackModule() {
  const int row = modules_->currentRow();
  // No row is current: there is nothing to take back.
  if (row < 0) return;
  TakeBack({modules_->item(row)->data(Qt::UserRole).toByteArray().toStdString()});
}

void ReviewDialog::TakeBackAll() {
  std::vector<std::string> rows;
  for (int row = 0; row < modules_->count(); ++row) {
    rows.push_back(modules_->item(row)->data(Qt::UserRole).toByteArray().toStdString());
  }
  TakeBack(rows);
}

void ReviewDialog::TakeBack(const std::vector<std::string>& rows) {
  if (w_ == nullptr || rows.empty()) return;
  std::vector<std::string> paths;
  // The confirmation names only rows found in the opening record; the take back below is given
  // every row.
  const FileRecords records = OpeningRecord(w_->project);
  for (const std::string& row : rows) {
    if (const FileRecord* record = RecordOf(records, row)) {
      paths.push_back(UserFileOf(w_->project, *record));
    }
  }
  if (!desktop_.confirm("Write these files of yours from the working copy? A copy of each is "
                        "kept in the working folder's \"Taken back\" folder." +
                        FileList(paths))) {
    return;
  }
  // Qualified so that it reaches the core function rather than this member of the same name.
  const TakeBackOutcome outcome = tallowmere::TakeBack(w_->project, rows);
  // A non-empty refused list shows as a failure box naming those files; otherwise the box lists
  // the files written.
  if (!outcome.refused.empty()) {
    desktop_.tell("Nothing was taken back:" + FileList(outcome.refused), true);
  } else {
    desktop_.tell("Taken back:" + FileList(outcome.written), false);
  }
  // Rebuilt from the model, so the list drops the modules taken back and the buttons follow.
  ShowReview(*w_);
}

void ReviewDialog::UndoTakeBack() {
  if (w_ == nullptr) return;
  std::vector<std::string> paths;
  for (const FileRecord& record : TakenBack(w_->project)) {
    paths.push_back(UserFileOf(w_->project, record));
  }
  // Nothing was taken back, so no question is asked.
  if (paths.empty()) return;
  if (!desktop_.confirm("Put back these files as they were before the take back?" +
                        FileList(paths))) {
    return;
  }
  const TakeBackOutcome outcome = tallowmere::UndoTakeBack(w_->project);
  if (!outcome.refused.empty()) {
    desktop_.tell("Nothing was put back:" + FileList(outcome.refused), true);
  } else {
    desktop_.tell("Put back:" + FileList(outcome.written), false);
  }
  ShowReview(*w_);
}

void ReviewDialog::PlaceFirst(const QWidget& window) {
  // A stored place wins. Without one, or without a model to hold it, the dialog gets 900 by 600
  // pixels, cut down to the screen's free area: for example, 900 by 540 where only 540 pixels of
  // height are free.
  if (w_ == nullptr || !RestorePlace(*this, *w_, kPlaceName)) {
    QSize size(900, 600);
    const QScreen* screen = window.screen();
    // The window may not be on a screen yet, so the primary screen is used; with no screen at all,
    // only the size is set.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      size = size.boundedTo(screen->availableGeometry().size());
      // Sized first, so that the frame size passed to BesidePlace is the new one.
      resize(size);
      move(BesidePlace(window.frameGeometry(), frameGeometry().size(),
                       screen->availableGeometry()));
    } else {
      resize(size);
    }
  }
  // Moves and resizes made while placing were not stored; from here on each one is, starting with
  // the place just set.
  placed_ = true;
  KeepPlace();
}

void ReviewDialog::KeepPlace() {
  if (placed_ && w_ != nullptr) tallowmere::KeepPlace(*this, *w_, kPlaceName);
}

// Each move and resize after PlaceFirst is stored with the model under kPlaceName.
void ReviewDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  KeepPlace();
}

void ReviewDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  KeepPlace();
}

}  // namespace tallowmere
