#include "window/findings_dialog.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>

#include "core/project/line_source.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

enum Column { kModule, kLine, kVerdict, kKind, kName, kRow, kColumns };
constexpr int kContextLines = 5;  // shown on each side of the finding's line

// Project texts are Windows-1252 unless they happen to be valid UTF-8.
QString Decode(std::string_view text) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString shown = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!utf8.hasError()) return shown;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What became of the declaration's row.
QString RowFate(const Finding& finding) {
  if (finding.verdict != "unused") return QStringLiteral("changed");
  return finding.removed ? QStringLiteral("removed") : QStringLiteral("marked");
}

QTableWidgetItem* Item(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// The numbered lines around line (1-based), that line marked with ">".
QString LinesAround(std::string_view text, int line) {
  QString shown;
  LineSource lines(text);
  for (int number = 1; !lines.AtEnd() && number <= line + kContextLines; ++number) {
    const std::string_view current = lines.ReadLine();
    if (number < line - kContextLines) continue;
    shown += QStringLiteral("%1%2  %3\n")
                 .arg(number == line ? QLatin1Char('>') : QLatin1Char(' '))
                 .arg(number, 6)
                 .arg(Decode(current));
  }
  return shown;
}

}  // namespace

FindingsDialog::FindingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindingsDialog"));
  setWindowTitle(QStringLiteral("Findings"));
  resize(640, 480);
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("FindingsTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Module"), QStringLiteral("Line"),
                                     QStringLiteral("Verdict"), QStringLiteral("Kind"),
                                     QStringLiteral("Name"), QStringLiteral("Row")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // The rows keep the run's order until the user clicks a column.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  connect(table_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { ShowContext(row); });
  place_ = new QLabel(this);
  place_->setObjectName(QStringLiteral("FindingPlace"));
  place_->setTextFormat(Qt::PlainText);
  context_ = new QPlainTextEdit(this);
  context_->setObjectName(QStringLiteral("FindingContext"));
  context_->setReadOnly(true);
  context_->setLineWrapMode(QPlainTextEdit::NoWrap);
  context_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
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
    QTableWidgetItem* module = Item(Decode(finding.module));
    // The file's name as the model holds it, for reading it again.
    module->setData(Qt::UserRole, QByteArray::fromStdString(finding.module));
    table_->setItem(row, kModule, module);
    QTableWidgetItem* line = Item(QString());
    line->setData(Qt::DisplayRole, finding.line);  // sorts as a number
    table_->setItem(row, kLine, line);
    table_->setItem(row, kVerdict, Item(QString::fromStdString(finding.verdict)));
    table_->setItem(row, kKind, Item(QString::fromStdString(finding.kind)));
    table_->setItem(row, kName, Item(Decode(finding.name)));
    table_->setItem(row, kRow, Item(RowFate(finding)));
  }
  table_->setSortingEnabled(true);
  table_->resizeColumnsToContents();
  place_->clear();
  context_->clear();
}

void FindingsDialog::ShowContext(int row) {
  if (w_ == nullptr || row < 0 || row >= table_->rowCount()) return;
  // The row itself says where to look: a run under way may have cleared the
  // model's findings while the table still shows the last ones.
  const std::string module =
      table_->item(row, kModule)->data(Qt::UserRole).toByteArray().toStdString();
  const int line = table_->item(row, kLine)->data(Qt::DisplayRole).toInt();
  const std::string path = w_->WorkingPath(module);
  place_->setText(QStringLiteral("%1, line %2").arg(Decode(path)).arg(line));
  try {
    context_->setPlainText(LinesAround(*w_->files.Read(path), line));
  } catch (const std::exception&) {
    context_->setPlainText(QStringLiteral("The working file cannot be read."));
    return;
  }
  // Centre the finding's line, the sixth shown unless the file starts sooner.
  const int shownFirst = std::max(1, line - kContextLines);
  QTextCursor cursor(context_->document()->findBlockByNumber(line - shownFirst));
  context_->setTextCursor(cursor);
  context_->centerCursor();
}

}  // namespace tallowmere
