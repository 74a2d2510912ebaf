#include "findings_window.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>

#include "core/files/file_system.h"
#include "core/project/line_source.h"
#include "core/run/open_project.h"
#include "core/form/frm_tallowmere.h"
#include "text.h"

namespace tallowmere {
namespace {

constexpr const wchar_t* kFindingsClass = L"TallowmereFindings";
enum Column { kModule, kLine, kWorkingLine, kVerdict, kKind, kName, kRow, kColumns };
constexpr const wchar_t* kHeadings[kColumns] = {L"Module", L"Line", L"Working line", L"Verdict",
                                                L"Kind",   L"Name", L"Row"};
constexpr int kContextLines = 5;  // shown on each side of the finding's line

// What became of the declaration's row.
const char* RowFate(const Finding& finding) {
  if (finding.verdict != "unused") return "changed";
  return finding.removed ? "removed" : "marked";
}

std::wstring Number(int number) { return number > 0 ? std::to_wstring(number) : std::wstring(); }

// The numbered lines around line (1-based), that line marked with ">".
std::wstring LinesAround(std::string_view text, int line) {
  std::wstring shown;
  LineSource lines(text);
  for (int number = 1; !lines.AtEnd() && number <= line + kContextLines; ++number) {
    const std::string_view current = lines.ReadLine();
    if (number < line - kContextLines) continue;
    std::wstring digits = std::to_wstring(number);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), L' ');
    shown += (number == line ? L">" : L" ") + digits + L"  " + Shown(current) + L"\r\n";
  }
  return shown;
}

HFONT UiFont(UINT dpi, bool fixed) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
  LOGFONTW font = metrics.lfMessageFont;
  if (fixed) {
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    wcscpy(font.lfFaceName, L"Consolas");
  }
  return ::CreateFontIndirectW(&font);
}

}  // namespace

FindingsWindow::FindingsWindow(HINSTANCE instance, HWND owner) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kFindingsClass;
  ::RegisterClassExW(&windowClass);
  const UINT dpi = ::GetDpiForWindow(owner);
  const int width = ::MulDiv(640, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  const int height = ::MulDiv(480, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  ::CreateWindowExW(WS_EX_DLGMODALFRAME, kFindingsClass, L"Findings",
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, width,
                    height, owner, nullptr, instance, this);
  font_ = UiFont(dpi, false);
  fixedFont_ = UiFont(dpi, true);
  table_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                 LVS_SHOWSELALWAYS,
                             0, 0, 0, 0, window_, nullptr, instance, nullptr);
  ListView_SetExtendedListViewStyle(table_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < kColumns; ++column) {
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_FMT;
    heading.fmt = column == kLine || column == kWorkingLine ? LVCFMT_RIGHT : LVCFMT_LEFT;
    heading.pszText = const_cast<wchar_t*>(kHeadings[column]);
    heading.iSubItem = column;
    ListView_InsertColumn(table_, column, &heading);
  }
  place_ = ::CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                             0, 0, 0, 0, window_, nullptr, instance, nullptr);
  context_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                                   ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                               0, 0, 0, 0, window_, nullptr, instance, nullptr);
  ::SendMessageW(table_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  ::SendMessageW(place_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  ::SendMessageW(context_, WM_SETFONT, reinterpret_cast<WPARAM>(fixedFont_), 0);
  Layout();
}

FindingsWindow::~FindingsWindow() {
  if (window_ != nullptr) {
    HWND window = window_;
    window_ = nullptr;
    ::DestroyWindow(window);
  }
  ::DeleteObject(font_);
  ::DeleteObject(fixedFont_);
}

void FindingsWindow::Show() {
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::SetForegroundWindow(window_);
}

bool FindingsWindow::Visible() const { return ::IsWindowVisible(window_) != 0; }

bool FindingsWindow::TranslateInput(MSG& message) {
  if (message.hwnd != window_ && !::IsChild(window_, message.hwnd)) return false;
  return ::IsDialogMessageW(window_, &message) != 0;
}

void FindingsWindow::ShowFindings(FrmTallowmere& w) {
  w_ = &w;
  rows_.clear();
  for (const Finding& finding : w.findings) {
    rows_.push_back({finding.module, w.ModulePath(finding.module), finding.originalLine,
                     finding.workingLine, finding.verdict, finding.kind, finding.name,
                     RowFate(finding)});
  }
  // The rows keep the run's order until the user clicks a column.
  sortColumn_ = -1;
  ::SendMessageW(table_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(table_);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const std::wstring texts[kColumns] = {Shown(row.path),    Number(row.line),
                                          Number(row.workingLine), Shown(row.verdict),
                                          Shown(row.kind),    Shown(row.name),
                                          Shown(row.fate)};
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(texts[0].c_str());
    item.lParam = static_cast<LPARAM>(i);
    const int at = ListView_InsertItem(table_, &item);
    for (int column = 1; column < kColumns; ++column) {
      ListView_SetItemText(table_, at, column, const_cast<wchar_t*>(texts[column].c_str()));
    }
  }
  for (int column = 0; column < kColumns; ++column) {
    ListView_SetColumnWidth(table_, column, LVSCW_AUTOSIZE_USEHEADER);
  }
  ::SendMessageW(table_, WM_SETREDRAW, TRUE, 0);
  ::SetWindowTextW(place_, L"");
  ::SetWindowTextW(context_, L"");
}

void FindingsWindow::SortBy(int column) {
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  struct Order {
    const std::vector<Row>* rows;
    int column;
    bool ascending;
  } order{&rows_, column, ascending_};
  ListView_SortItems(
      table_,
      [](LPARAM a, LPARAM b, LPARAM data) -> int {
        const Order& o = *reinterpret_cast<const Order*>(data);
        const Row& x = (*o.rows)[static_cast<std::size_t>(a)];
        const Row& y = (*o.rows)[static_cast<std::size_t>(b)];
        auto compare = [](const auto& p, const auto& q) { return p < q ? -1 : q < p ? 1 : 0; };
        int result = 0;
        switch (o.column) {
          case kModule: result = compare(x.path, y.path); break;
          case kLine: result = compare(x.line, y.line); break;
          case kWorkingLine: result = compare(x.workingLine, y.workingLine); break;
          case kVerdict: result = compare(x.verdict, y.verdict); break;
          case kKind: result = compare(x.kind, y.kind); break;
          case kName: result = compare(x.name, y.name); break;
          default: result = compare(x.fate, y.fate); break;
        }
        return o.ascending ? result : -result;
      },
      reinterpret_cast<LPARAM>(&order));
}

void FindingsWindow::ShowContext(int shownRow) {
  if (w_ == nullptr || shownRow < 0) return;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = shownRow;
  if (!ListView_GetItem(table_, &item)) return;
  // The row itself says where to look: a run under way may have cleared the
  // model's findings while the table still shows the last ones.
  const Row& row = rows_.at(static_cast<std::size_t>(item.lParam));
  // A row still in the working copy is shown there; a removed one where it
  // stood in the user's own file.
  const bool removed = row.workingLine <= 0;
  const int line = removed ? row.line : row.workingLine;
  const std::string path =
      removed ? FindCaseInsensitive(EntryPath(w_->state.ProjectFolder, w_->ModulePath(row.module)))
              : w_->WorkingPath(row.module);
  const std::wstring place = Shown(path) + L", line " + std::to_wstring(line) +
                             (removed ? L" (removed from the working copy)" : L"");
  ::SetWindowTextW(place_, place.c_str());
  std::optional<std::string> text;
  try {
    // The user's own file is only ever read.
    text = removed ? ReadWholeFile(path) : *w_->files.Read(path);
  } catch (const std::exception&) {
  }
  if (!text) {
    ::SetWindowTextW(context_, L"The file cannot be read.");
    return;
  }
  ::SetWindowTextW(context_, LinesAround(*text, line).c_str());
  // The finding's line in view, the sixth shown unless the file starts sooner.
  const int shownFirst = std::max(1, line - kContextLines);
  const auto start = ::SendMessageW(context_, EM_LINEINDEX, line - shownFirst, 0);
  ::SendMessageW(context_, EM_SETSEL, start, start);
  ::SendMessageW(context_, EM_SCROLLCARET, 0, 0);
}

void FindingsWindow::Layout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const UINT dpi = ::GetDpiForWindow(window_);
  const int margin = ::MulDiv(9, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  const int placeHeight = ::MulDiv(20, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  const int width = std::max(0, static_cast<int>(client.right) - 2 * margin);
  const int free = std::max(0, static_cast<int>(client.bottom) - 4 * margin - placeHeight);
  // Three parts of the height for the table, two for the context.
  const int tableHeight = free * 3 / 5;
  ::MoveWindow(table_, margin, margin, width, tableHeight, TRUE);
  const int placeTop = margin * 2 + tableHeight;
  ::MoveWindow(place_, margin, placeTop, width, placeHeight, TRUE);
  const int contextTop = placeTop + placeHeight + margin;
  ::MoveWindow(context_, margin, contextTop, width, free - tableHeight, TRUE);
}

LRESULT CALLBACK FindingsWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<FindingsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FindingsWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ != window || self->table_ == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT FindingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom != table_) break;
      if (header->code == LVN_COLUMNCLICK) {
        SortBy(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      } else if (header->code == NM_DBLCLK) {
        ShowContext(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
      }
      return 0;
    }
    case WM_CLOSE:
      // It stays at hand for the next run.
      ::ShowWindow(window_, SW_HIDE);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tallowmere
