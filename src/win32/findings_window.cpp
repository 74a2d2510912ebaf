/*
 * Shows the run's findings in a Win32 window. A filter box and a count sit above a sortable list
 * view, and below them are a line naming a finding's place and a read-only pane with the code
 * around it. ShowFindings copies the model's findings into rows_, each with display texts and
 * their lowered forms. FillTable fills the list view from rows_ through the filter, tagging each
 * item with its index in rows_; Sort, the reselection and ShowContext all rely on that index.
 * Procedure routes messages to OnMessage once the window is tied to its object, and the window's
 * place is saved into the model's windowPlaces.
 */
#include "findings_window.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/form/frm_tallowmere.h"
#include "core/run/finding_context.h"
#include "text.h"
#include "ui_fonts.h"

namespace tallowmere {
namespace {

constexpr const wchar_t* kFindingsClass = L"TallowmereFindings";
// kColumns counts the columns, and this order is also the order of kHeadings and of each row's
// cells.
enum Column { kModule, kLine, kWorkingLine, kVerdict, kWhy, kKind, kName, kRow, kColumns };
constexpr const wchar_t* kHeadings[kColumns] = {L"Module", L"Line", L"Working line",
                                                L"Verdict", L"Why", L"Kind",
                                                L"Name",   L"Row"};
// What the window opens large enough to show.
constexpr int kShownRows = 20;
constexpr const char* kPlaceName = "Findings";
// Zero or a negative number shows as an empty cell.
std::wstring Number(int number) { return number > 0 ? std::to_wstring(number) : std::wstring(); }

// The text in lower case, for a filter that ignores case.
std::wstring Lowered(std::wstring text) {
  // CharLowerBuffW lowers the text in place by the user's locale; an empty string is left alone.
  if (!text.empty()) ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The model's line ends as the edit control shows them.
std::wstring WithCrLf(std::wstring_view text) {
  std::wstring shown;
  for (const wchar_t c : text) {
    if (c == L'\n') shown += L'\r';
    shown += c;
  }
  return shown;
}

// The spaces between the controls and the heights of their rows, at a DPI.
struct Metrics {
  int margin, rowHeight, placeHeight, countWidth;
};
Metrics MetricsFor(UINT dpi) {
  const auto scaled = [&](int pixels) {
    return ::MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  };
  return {scaled(9), scaled(22), scaled(20), scaled(140)};
}

// The code pane's height for the lines around one finding, in the fixed
// font at dpi.
int ContextHeight(UINT dpi) {
  // The pane holds 2 * kContextLines + 1 lines of 16 pixels at 96 DPI, plus its top and bottom
  // edges and its horizontal scroll bar.
  constexpr int kLines = 2 * kContextLines + 1;
  const int line = ::MulDiv(16, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  return kLines * line + 2 * ::GetSystemMetricsForDpi(SM_CYEDGE, dpi) +
         ::GetSystemMetricsForDpi(SM_CYHSCROLL, dpi);
}

}  // namespace

// Creating the window passes this, which Procedure stores during WM_NCCREATE, so window_ is set
// before the child controls below are made with it as their parent. Until table_ exists, Procedure
// sends every message to DefWindowProcW.
FindingsWindow::FindingsWindow(HINSTANCE instance, HWND owner) : owner_(owner) {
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
    // The two line-number columns are right-aligned.
    heading.fmt = column == kLine || column == kWorkingLine ? LVCFMT_RIGHT : LVCFMT_LEFT;
    heading.pszText = const_cast<wchar_t*>(kHeadings[column]);
    heading.iSubItem = column;
    ListView_InsertColumn(table_, column, &heading);
  }
  filter_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
                              window_, nullptr, instance, nullptr);
  ::SendMessageW(filter_, EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(L"Filter: a module, a name, a verdict, a reason..."));
  count_ = ::CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_NOPREFIX,
                             0, 0, 0, 0, window_, nullptr, instance, nullptr);
  place_ = ::CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                             0, 0, 0, 0, window_, nullptr, instance, nullptr);
  context_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                                   ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                               0, 0, 0, 0, window_, nullptr, instance, nullptr);
  // Tab goes from the filter to the table, as in the Qt window.
  ::SetWindowPos(filter_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::SendMessageW(table_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  ::SendMessageW(place_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  ::SendMessageW(filter_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  ::SendMessageW(count_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  ::SendMessageW(context_, WM_SETFONT, reinterpret_cast<WPARAM>(fixedFont_), 0);
  // Sizes the controls once for the window as created; from then on, WM_SIZE does it again.
  Layout();
}

FindingsWindow::~FindingsWindow() {
  if (window_ != nullptr) {
    // window_ is cleared first, so Procedure no longer matches it and sends the destruction
    // messages to DefWindowProcW instead of OnMessage.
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
  // Only messages for this window or its children reach IsDialogMessageW, which moves Tab between
  // controls and turns Enter into IDOK. True means the message was handled and must not be
  // dispatched again.
  return ::IsDialogMessageW(window_, &message) != 0;
}

void FindingsWindow::ShowFindings(FrmTallowmere& w) {
  w_ = &w;
  rows_.clear();
  for (const Finding& finding : w.findings) {
    // The display cells and their lowered forms are filled in next.
    Row row{finding.module, finding.originalLine, finding.workingLine, {}, {}};
    row.cells = {Shown(w.ModulePath(finding.module)), Number(finding.originalLine),
                 Number(finding.workingLine),         Shown(finding.verdict),
                 Shown(finding.reason),               Shown(finding.kind),
                 Shown(finding.name),                 Shown(RowFate(finding))};
    // Each cell is lowered once here, so the filter does not lower every cell on each keystroke.
    for (const std::wstring& cell : row.cells) row.lowered.push_back(Lowered(cell));
    rows_.push_back(std::move(row));
  }
  // The rows keep the run's order until the user clicks a column.
  sortColumn_ = -1;
  // The items are cleared before FillTable, so it finds no selection whose index points into the
  // rows just replaced.
  ListView_DeleteAllItems(table_);
  FillTable();
  for (int column = 0; column < kColumns; ++column) {
    // Widths fit both header and contents, and PlaceFirst sums them to size the window.
    ListView_SetColumnWidth(table_, column, LVSCW_AUTOSIZE_USEHEADER);
  }
  ClearContext();
}

void FindingsWindow::ClearContext() {
  ::SetWindowTextW(place_, L"");
  ::SetWindowTextW(context_, L"");
}

void FindingsWindow::PlaceFirst() {
  const UINT dpi = ::GetDpiForWindow(window_);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& room = monitor.rcWork;
  // The place saved under kPlaceName, if the model has one.
  const auto kept = w_ == nullptr ? nullptr : [&]() -> const WindowPlace* {
    const auto found = w_->windowPlaces.find(kPlaceName);
    return found == w_->windowPlaces.end() ? nullptr : &found->second;
  }();
  RECT keptRect{};
  if (kept != nullptr) {
    keptRect = {kept->left, kept->top, kept->left + kept->width, kept->top + kept->height};
  }
  // A place on a monitor that has gone since is no place to open.
  if (kept != nullptr && ::MonitorFromRect(&keptRect, MONITOR_DEFAULTTONULL) != nullptr) {
    ::SetWindowPos(window_, nullptr, kept->left, kept->top, kept->width, kept->height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // The client area for every column whole and twenty rows over the code
    // of one finding, with the frame around it.
    int columns = 0;
    for (int column = 0; column < kColumns; ++column) {
      columns += ListView_GetColumnWidth(table_, column);
    }
    // HIWORD of the result is the height the list view needs for kShownRows + 1 items.
    const DWORD rows = ListView_ApproximateViewRect(table_, -1, -1, kShownRows + 1);
    const int scrollBar = ::GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
    const int edges = 4 * ::GetSystemMetricsForDpi(SM_CXEDGE, dpi);
    const Metrics m = MetricsFor(dpi);
    // Client width covers the margins, all columns, a vertical scroll bar and the edges. Height
    // covers four margins, the filter row, the table, a scroll bar, the edges, the place line and
    // the code pane.
    RECT frame{0, 0, 2 * m.margin + columns + scrollBar + edges,
               4 * m.margin + m.rowHeight + HIWORD(rows) + scrollBar + edges + m.placeHeight +
                   ContextHeight(dpi)};
    // The window is never narrower than 640 pixels at 96 DPI.
    frame.right = std::max<LONG>(frame.right, ::MulDiv(640, static_cast<int>(dpi),
                                                       USER_DEFAULT_SCREEN_DPI));
    ::AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE)),
                               FALSE,
                               static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE)), dpi);
    // The window size after AdjustWindowRectExForDpi has added the frame, capped to the work area.
    const int width = std::min<int>(frame.right - frame.left, room.right - room.left);
    const int height = std::min<int>(frame.bottom - frame.top, room.bottom - room.top);
    // Beside the window on the side where the screen has room.
    RECT owner{};
    ::GetWindowRect(owner_, &owner);
    // Right of the owner, else left of it, else against the edge on the owner's roomier side. With
    // a work area of 0 to 1920, an owner at 100 to 1500 and a width of 700 at 96 DPI, 1509
    // overflows and -609 too; 420 pixels on the right beats 100 on the left, so left becomes 1220.
    int left = owner.right + m.margin;
    if (left + width > room.right) left = owner.left - m.margin - width;
    if (left < room.left) left = room.right - owner.right > owner.left - room.left
                                     ? room.right - width
                                     : room.left;
    // The owner's top, moved up if needed so the bottom fits; the max keeps clamp's range ordered.
    const int top = std::clamp<int>(owner.top, room.top, std::max<int>(room.top, room.bottom - height));
    ::SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  placed_ = true;
  // Records the place at once, so a window placed once reopens there even if it is never moved.
  KeepPlace();
}

void FindingsWindow::KeepPlace() {
  // Nothing is kept before the first placement, without a model, or while minimized or maximized,
  // so a restored size and position are what gets saved.
  if (!placed_ || w_ == nullptr || ::IsIconic(window_) || ::IsZoomed(window_)) return;
  RECT shown{};
  ::GetWindowRect(window_, &shown);
  w_->windowPlaces[kPlaceName] = {static_cast<int>(shown.left), static_cast<int>(shown.top),
                                  static_cast<int>(shown.right - shown.left),
                                  static_cast<int>(shown.bottom - shown.top)};
}

// The rows that hold the filter's text in any column, in any case, in the
// order the user chose, and their count.
void FindingsWindow::FillTable() {
  // The buffer is one longer than the length, for the terminator GetWindowTextW writes; the string
  // is then cut to the count it copied.
  std::wstring filter(static_cast<std::size_t>(::GetWindowTextLengthW(filter_)) + 1, L'\0');
  filter.resize(static_cast<std::size_t>(::GetWindowTextW(filter_, filter.data(),
                                                          static_cast<int>(filter.size()))));
  const std::size_t first = filter.find_first_not_of(L" \t");
  const std::size_t last = filter.find_last_not_of(L" \t");
  // Blanks and tabs around the text are ignored, and an all-blank filter shows every row.
  const std::wstring wanted =
      first == std::wstring::npos ? std::wstring() : Lowered(filter.substr(first, last - first + 1));
  // The row selected before, by its place among the rows: selected again
  // when the filter keeps it, its code gone when the filter hides it.
  std::optional<LPARAM> selected;
  LVITEMW was{};
  was.mask = LVIF_PARAM;
  was.iItem = ListView_GetNextItem(table_, -1, LVNI_SELECTED);
  if (was.iItem >= 0 && ListView_GetItem(table_, &was)) selected = was.lParam;
  ::SendMessageW(table_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(table_);
  int shown = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const bool match = wanted.empty() || std::any_of(row.lowered.begin(), row.lowered.end(),
                                                     [&](const std::wstring& cell) {
                                                       return cell.find(wanted) !=
                                                              std::wstring::npos;
                                                     });
    if (!match) continue;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // Items go in rows_ order. lParam is the row's index in rows_, the key for sorting,
    // reselecting and showing code.
    item.iItem = shown++;
    item.pszText = const_cast<wchar_t*>(row.cells[0].c_str());
    item.lParam = static_cast<LPARAM>(i);
    const int at = ListView_InsertItem(table_, &item);
    for (int column = 1; column < kColumns; ++column) {
      ListView_SetItemText(table_, at, column,
                           const_cast<wchar_t*>(row.cells[static_cast<std::size_t>(column)].c_str()));
    }
  }
  // A chosen sort is applied again to the new items.
  if (sortColumn_ >= 0) Sort();
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = selected.value_or(-1);
  const int again = selected ? ListView_FindItem(table_, -1, &find) : -1;
  if (again >= 0) {
    ListView_SetItemState(table_, again, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  } else if (selected) {
    ClearContext();
  }
  ::SendMessageW(table_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(table_, nullptr, TRUE);
  // FindingsCount gets both the shown count and the total.
  const std::wstring count = Shown(FindingsCount(shown, static_cast<int>(rows_.size())));
  ::SetWindowTextW(count_, count.c_str());
}

void FindingsWindow::SortBy(int column) {
  // A click on the sorted column flips the order; a new column starts ascending.
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  Sort();
}

void FindingsWindow::Sort() {
  struct Order {
    const std::vector<Row>* rows;
    int column;
    bool ascending;
  } order{&rows_, sortColumn_, ascending_};
  ListView_SortItems(
      table_,
      [](LPARAM a, LPARAM b, LPARAM data) -> int {
        const Order& o = *reinterpret_cast<const Order*>(data);
        const Row& x = (*o.rows)[static_cast<std::size_t>(a)];
        const Row& y = (*o.rows)[static_cast<std::size_t>(b)];
        auto compare = [](const auto& p, const auto& q) { return p < q ? -1 : q < p ? 1 : 0; };
        const auto column = static_cast<std::size_t>(o.column);
        int result = 0;
        switch (o.column) {
          // The line columns compare numbers, not their texts, so 9 comes before 10. The other
          // columns compare the display strings by code unit, so case counts.
          case kLine: result = compare(x.line, y.line); break;
          case kWorkingLine: result = compare(x.workingLine, y.workingLine); break;
          default: result = compare(x.cells[column], y.cells[column]); break;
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
  const FindingContext context = ContextOf(*w_, row.module, row.line, row.workingLine);
  ::SetWindowTextW(place_, Shown(context.place).c_str());
  ::SetWindowTextW(context_, WithCrLf(Shown(context.lines)).c_str());
  // Only readable code gets its marked line scrolled into view: EM_LINEINDEX gives the character
  // where that line starts, and an empty selection there puts the caret on it.
  if (!context.readable) return;
  // The finding's line in view.
  const auto start = ::SendMessageW(context_, EM_LINEINDEX, context.markedLine, 0);
  ::SendMessageW(context_, EM_SETSEL, start, start);
  ::SendMessageW(context_, EM_SCROLLCARET, 0, 0);
}

void FindingsWindow::Layout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const UINT dpi = ::GetDpiForWindow(window_);
  const Metrics m = MetricsFor(dpi);
  // The inner width, kept from going negative in a tiny window. The count takes countWidth at the
  // right, nudged down by a seventh of a row, and the filter takes the rest less one margin.
  const int width = std::max(0, static_cast<int>(client.right) - 2 * m.margin);
  ::MoveWindow(filter_, m.margin, m.margin, std::max(0, width - m.countWidth - m.margin),
               m.rowHeight, TRUE);
  ::MoveWindow(count_, m.margin + std::max(0, width - m.countWidth), m.margin + m.rowHeight / 7,
               m.countWidth, m.rowHeight - m.rowHeight / 7, TRUE);
  const int top = 2 * m.margin + m.rowHeight;
  // The height left for the table and the code pane after the filter row, three margins and the
  // place line.
  const int free =
      std::max(0, static_cast<int>(client.bottom) - top - 3 * m.margin - m.placeHeight);
  // The code of one finding, as far as two parts in five of the height
  // allow; the table takes the rest, for it is what the user works through.
  const int contextHeight = std::min(ContextHeight(dpi), free * 2 / 5);
  // With free at 300 pixels, the pane gets at most 120 and the table at least 180.
  const int tableHeight = free - contextHeight;
  ::MoveWindow(table_, m.margin, top, width, tableHeight, TRUE);
  // The place line and the code pane then stack under the table, a margin apart.
  const int placeTop = top + tableHeight + m.margin;
  ::MoveWindow(place_, m.margin, placeTop, width, m.placeHeight, TRUE);
  const int contextTop = placeTop + m.placeHeight + m.margin;
  ::MoveWindow(context_, m.margin, contextTop, width, contextHeight, TRUE);
}

LRESULT CALLBACK FindingsWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  // WM_NCCREATE arrives before CreateWindowExW returns and carries the object passed at creation,
  // which is tied to the window here.
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<FindingsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FindingsWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that come before the controls exist, or after the destructor cleared window_, go to
  // the default procedure.
  if (self == nullptr || self->window_ != window || self->table_ == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT FindingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Moving and sizing both save the place; KeepPlace ignores them until PlaceFirst has run.
    case WM_SIZE:
      Layout();
      KeepPlace();
      return 0;
    case WM_MOVE:
      KeepPlace();
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Notifications from other controls fall through to DefWindowProcW.
      if (header->hwndFrom != table_) break;
      if (header->code == LVN_COLUMNCLICK) {
        SortBy(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      } else if (header->code == NM_DBLCLK) {
        ShowContext(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
      } else if (header->code == LVN_ITEMCHANGED) {
        // The code follows the row the user moves to, by mouse or keys.
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only a change into the selected state counts, so losing the selection or a change of
        // focus leaves the pane as it is.
        if ((change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
            (change->uOldState & LVIS_SELECTED) == 0) {
          ShowContext(change->iItem);
        }
      }
      return 0;
    }
    case WM_COMMAND:
      // Each edit in the filter refills the table at once.
      if (reinterpret_cast<HWND>(lParam) == filter_ && HIWORD(wParam) == EN_CHANGE) {
        FillTable();
        return 0;
      }
      // Enter in the table (the dialog keys send it as IDOK) shows the code
      // around the finding, as a double-click does.
      if (LOWORD(wParam) == IDOK && ::GetFocus() == table_) {
        ShowContext(ListView_GetNextItem(table_, -1, LVNI_SELECTED));
        return 0;
      }
      // Other commands go to DefWindowProcW.
      break;
    case WM_CLOSE:
      // It stays at hand for the next run.
      ::ShowWindow(window_, SW_HIDE);
      // Returning 0 keeps DefWindowProcW from destroying the window, so the object, its rows and
      // its place live on.
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tallowmere
