/*
 * Shows which of the user's files the working copy of the last run changes, and lets them take
 * those changes back or undo a take back. ShowReview fills the module list from ChangedModules and
 * keeps each entry's row key in rows_, at the same index as the list box entry. A selection calls
 * ShowModule, which fills shown_ and the line list; DrawLine then colours each line by its kind in
 * shown_. Take back and undo confirm through desktop_, call the core functions on the model,
 * report the outcome and rebuild everything with ShowReview. The window's place is kept in the
 * model under "Review" once PlaceFirst has run, and closing only hides it.
 */
#include "review_window.h"

#include <algorithm>

#include "core/form/frm_tallowmere.h"
#include "core/run/take_back.h"
#include "text.h"
#include "ui_fonts.h"

namespace tallowmere {
namespace {

// The class is registered by every constructor under this name.
constexpr const wchar_t* kReviewClass = L"TallowmereReview";
// The key in the model's windowPlaces under which this window's rectangle is kept.
constexpr const char* kPlaceName = "Review";
// The list view's columns in order; kColumns is their count.
enum Column { kUserLine, kWorkingLine, kSign, kText, kFinding, kColumns };
constexpr const wchar_t* kHeadings[kColumns] = {L"Yours", L"Cleaned", L"", L"Line", L"Finding"};
// Removed lines on light red, added ones on light green, as diffs show them.
constexpr COLORREF kRemovedColour = RGB(255, 221, 221);
constexpr COLORREF kAddedColour = RGB(221, 255, 221);
// The ids start at 300, and each control's WM_COMMAND is told apart by them in OnMessage.
enum : int { kIdModules = 300, kIdLines, kIdTakeBack, kIdTakeBackAll, kIdUndo, kIdClose };

// A line number of 0 or less shows as an empty cell, so a line missing from one side leaves that
// side's column blank.
std::wstring Number(int number) { return number > 0 ? std::to_wstring(number) : std::wstring(); }

// Each path on a line of its own after the text.
std::string FileList(const std::vector<std::string>& paths) {
  std::string text;
  // For {"a", "b"} the text is "\r\na\r\nb", so a message followed by this list starts its first
  // path on a new line.
  for (const std::string& path : paths) text += "\r\n" + path;
  return text;
}

}  // namespace

// Passes this as the creation parameter so that Procedure can bind the window to the object at
// WM_NCCREATE. window_ is set there, before CreateWindowExW returns, which is why its result is
// not kept here.
ReviewWindow::ReviewWindow(HINSTANCE instance, HWND owner, Desktop desktop)
    : desktop_(std::move(desktop)), owner_(owner) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kReviewClass;
  ::RegisterClassExW(&windowClass);
  // The 900 by 600 size is in pixels at 96 DPI, scaled to the owner's DPI; at 192 DPI the window
  // opens at 1800 by 1200.
  const UINT dpi = ::GetDpiForWindow(owner);
  ::CreateWindowExW(WS_EX_DLGMODALFRAME, kReviewClass, L"Review",
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                    ::MulDiv(900, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
                    ::MulDiv(600, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI), owner, nullptr,
                    instance, this);
  // The second font is the fixed-width one, so the diff lines keep their columns.
  font_ = UiFont(dpi, false);
  fixedFont_ = UiFont(dpi, true);
  auto make = [&](const wchar_t* kind, const wchar_t* text, DWORD style, int id,
                  DWORD extended = 0) {
    HWND control = ::CreateWindowExW(extended, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                     0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     instance, nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    return control;
  };
  // Id 0 is used because the summary sends no commands that need handling.
  summary_ = make(WC_STATICW, L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
  modules_ = make(WC_LISTBOXW, L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  kIdModules, WS_EX_CLIENTEDGE);
  lines_ = make(WC_LISTVIEWW, L"",
                WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                kIdLines, WS_EX_CLIENTEDGE);
  // Full-row select highlights a whole diff line, and double buffering keeps the list from
  // flickering when it is refilled.
  ListView_SetExtendedListViewStyle(lines_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < kColumns; ++column) {
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_FMT;
    // The two line-number columns are right-aligned; the sign, text and finding columns are
    // left-aligned.
    heading.fmt = column <= kWorkingLine ? LVCFMT_RIGHT : LVCFMT_LEFT;
    heading.pszText = const_cast<wchar_t*>(kHeadings[column]);
    heading.iSubItem = column;
    ListView_InsertColumn(lines_, column, &heading);
  }
  ::SendMessageW(lines_, WM_SETFONT, reinterpret_cast<WPARAM>(fixedFont_), 0);
  takeBack_ = make(WC_BUTTONW, L"&Take back this module", WS_TABSTOP | BS_PUSHBUTTON, kIdTakeBack);
  takeBackAll_ = make(WC_BUTTONW, L"Take back &all", WS_TABSTOP | BS_PUSHBUTTON, kIdTakeBackAll);
  undo_ = make(WC_BUTTONW, L"&Undo take back", WS_TABSTOP | BS_PUSHBUTTON, kIdUndo);
  close_ = make(WC_BUTTONW, L"&Close", WS_TABSTOP | BS_PUSHBUTTON, kIdClose);
  // Messages during creation went to DefWindowProc because close_ was still null, so the first
  // layout has to be made here.
  Layout();
}

ReviewWindow::~ReviewWindow() {
  if (window_ != nullptr) {
    // Clearing window_ before destroying makes Procedure send the destruction's messages to
    // DefWindowProc and not to this half-destroyed object.
    HWND window = window_;
    window_ = nullptr;
    ::DestroyWindow(window);
  }
  ::DeleteObject(font_);
  ::DeleteObject(fixedFont_);
}

void ReviewWindow::Show() {
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::SetForegroundWindow(window_);
}

bool ReviewWindow::Visible() const { return ::IsWindowVisible(window_) != 0; }

bool ReviewWindow::TranslateInput(MSG& message) {
  // Messages for other windows are left alone; dialog handling here gives Tab navigation, the
  // buttons' access keys and Escape as IDCANCEL.
  if (message.hwnd != window_ && !::IsChild(window_, message.hwnd)) return false;
  return ::IsDialogMessageW(window_, &message) != 0;
}

// Keeps a pointer to the model for the later take back, undo and place calls, so the model must
// outlive this window's use of it.
void ReviewWindow::ShowReview(FrmTallowmere& w) {
  w_ = &w;
  rows_.clear();
  ::SendMessageW(modules_, LB_RESETCONTENT, 0, 0);
  for (const ChangedModule& module : ChangedModules(w.project)) {
    const std::wstring row = Shown(module.userPath) + L"   +" + std::to_wstring(module.added) +
                             L" \u2212" + std::to_wstring(module.removed);
    ::SendMessageW(modules_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    // rows_ grows in step with the list box, so a selection index is also an index into rows_.
    rows_.push_back(module.row);
  }
  const std::wstring summary =
      rows_.empty() ? L"The working copy changes none of your files."
                    : std::to_wstring(rows_.size()) + L" of your files changed by the last run.";
  ::SetWindowTextW(summary_, summary.c_str());
  ::EnableWindow(takeBack_, !rows_.empty());
  ::EnableWindow(takeBackAll_, !rows_.empty());
  ::EnableWindow(undo_, !TakenBack(w.project).empty());
  ::SendMessageW(modules_, LB_SETCURSEL, rows_.empty() ? -1 : 0, 0);
  ShowModule(rows_.empty() ? -1 : 0);
}

// A row out of range, such as the -1 from an empty selection, leaves the line list empty.
void ReviewWindow::ShowModule(int row) {
  ::SendMessageW(lines_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(lines_);
  shown_.clear();
  if (w_ != nullptr && row >= 0 && row < static_cast<int>(rows_.size())) {
    shown_ = ReviewLines(w_->project, w_->findings, rows_[static_cast<std::size_t>(row)]);
  }
  int firstChange = -1;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const ReviewLine& line = shown_[i];
    std::wstring text = Shown(line.text);
    // Tabs as the VB editor shows them, four columns each.
    for (std::size_t at = text.find(L'\t'); at != std::wstring::npos; at = text.find(L'\t', at)) {
      // The search resumes at the replaced spot, where only spaces now stand, so "\ta\tb" becomes
      // "    a    b".
      text.replace(at, 1, L"    ");
    }
    const std::wstring cells[kColumns] = {
        Number(line.userLine), Number(line.workingLine),
        line.kind == ReviewLineKind::kRemoved ? L"-"
        : line.kind == ReviewLineKind::kAdded ? L"+"
                                              : L"",
        text, Shown(line.finding)};
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(cells[0].c_str());
    // The item remembers its index in shown_, and DrawLine uses it to find the line's kind.
    item.lParam = static_cast<LPARAM>(i);
    const int at = ListView_InsertItem(lines_, &item);
    for (int column = 1; column < kColumns; ++column) {
      ListView_SetItemText(lines_, at, column, const_cast<wchar_t*>(cells[column].c_str()));
    }
    // Remembers the first added or removed line so the list can scroll to it.
    if (firstChange < 0 && line.kind != ReviewLineKind::kSame) firstChange = at;
  }
  for (int column = 0; column < kColumns; ++column) {
    // Each column is sized to the wider of its contents and its heading.
    ListView_SetColumnWidth(lines_, column, LVSCW_AUTOSIZE_USEHEADER);
  }
  ::SendMessageW(lines_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(lines_, nullptr, TRUE);
  // Scrolls so that the first change is in view, not the top of an unchanged file.
  if (firstChange >= 0) ListView_EnsureVisible(lines_, firstChange, FALSE);
}

LRESULT ReviewWindow::DrawLine(NMLVCUSTOMDRAW& draw) const {
  // Asking for per-item notifications at the start of the paint is what makes the list send
  // CDDS_ITEMPREPAINT for each row.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const auto index = static_cast<std::size_t>(draw.nmcd.lItemlParam);
  // An lParam beyond shown_ is drawn with the default colours.
  if (index >= shown_.size()) return CDRF_DODEFAULT;
  const ReviewLineKind kind = shown_[index].kind;
  if (kind == ReviewLineKind::kRemoved) draw.clrTextBk = kRemovedColour;
  if (kind == ReviewLineKind::kAdded) draw.clrTextBk = kAddedColour;
  // CDRF_NEWFONT makes the list view use the changed background; lines that are the same keep the
  // default one.
  return CDRF_NEWFONT;
}

void ReviewWindow::TakeBackModule() {
  const auto row = static_cast<int>(::SendMessageW(modules_, LB_GETCURSEL, 0, 0));
  // With nothing selected, LB_GETCURSEL gives -1 and nothing is taken back.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  TakeBack({rows_[static_cast<std::size_t>(row)]});
}

void ReviewWindow::TakeBackAll() { TakeBack(rows_); }

// Does nothing without a model or with no rows. The member's name hides the core function, so that
// function is called qualified further down.
void ReviewWindow::TakeBack(const std::vector<std::string>& rows) {
  if (w_ == nullptr || rows.empty()) return;
  std::vector<std::string> paths;
  // The user's paths are looked up only to list them in the question. A row with no record is left
  // out of the list but is still passed to the take back.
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
  // If any file is refused, the refusals are reported as an error and the written list is not
  // shown.
  const TakeBackOutcome outcome = tallowmere::TakeBack(w_->project, rows);
  if (!outcome.refused.empty()) {
    desktop_.tell("Nothing was taken back:" + FileList(outcome.refused), true);
  } else {
    desktop_.tell("Taken back:" + FileList(outcome.written), false);
  }
  // The rebuild drops modules that no longer differ and turns Undo on once TakenBack has records.
  ShowReview(*w_);
}

void ReviewWindow::UndoTakeBack() {
  if (w_ == nullptr) return;
  std::vector<std::string> paths;
  for (const FileRecord& record : TakenBack(w_->project)) {
    paths.push_back(UserFileOf(w_->project, record));
  }
  // Nothing is asked when no take back is on record.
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

// Restores the saved rectangle if it still lies on a monitor. Only after this does KeepPlace store
// moves and sizes, so moves made while the window is being built do not overwrite the saved place.
void ReviewWindow::PlaceFirst() {
  if (w_ != nullptr) {
    const auto kept = w_->windowPlaces.find(kPlaceName);
    if (kept != w_->windowPlaces.end()) {
      const WindowPlace& place = kept->second;
      const RECT rect{place.left, place.top, place.left + place.width, place.top + place.height};
      // A place on a monitor that has gone since is no place to open.
      if (::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr) {
        ::SetWindowPos(window_, nullptr, place.left, place.top, place.width, place.height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  placed_ = true;
  KeepPlace();
}

void ReviewWindow::KeepPlace() {
  // A minimised or maximised window is not stored, so the kept place is always the normal one.
  if (!placed_ || w_ == nullptr || ::IsIconic(window_) || ::IsZoomed(window_)) return;
  RECT shown{};
  ::GetWindowRect(window_, &shown);
  w_->windowPlaces[kPlaceName] = {static_cast<int>(shown.left), static_cast<int>(shown.top),
                                  static_cast<int>(shown.right - shown.left),
                                  static_cast<int>(shown.bottom - shown.top)};
}

// Sizes are given in pixels at 96 DPI and scaled to the window's DPI; at 192 DPI the margin is 18
// and the summary row 40 pixels high.
void ReviewWindow::Layout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int dpi = static_cast<int>(::GetDpiForWindow(window_));
  const auto scaled = [&](int pixels) { return ::MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); };
  const int margin = scaled(9);
  const int rowHeight = scaled(20);
  const int buttonHeight = scaled(26);
  const int listWidth = scaled(220);
  // Widths and heights are clamped at 0 so that a very small window gives no negative sizes.
  const int width = std::max(0, static_cast<int>(client.right) - 2 * margin);
  ::MoveWindow(summary_, margin, margin, width, rowHeight, TRUE);
  const int top = 2 * margin + rowHeight;
  // The buttons stay at the bottom, but never above the lists' top when the window is too short.
  const int buttonsTop = std::max(top, static_cast<int>(client.bottom) - margin - buttonHeight);
  const int height = std::max(0, buttonsTop - margin - top);
  ::MoveWindow(modules_, margin, top, listWidth, height, TRUE);
  ::MoveWindow(lines_, 2 * margin + listWidth, top, std::max(0, width - listWidth - margin),
               height, TRUE);
  int left = margin;
  for (const auto& [button, pixels] :
       {std::pair{takeBack_, 170}, std::pair{takeBackAll_, 120}, std::pair{undo_, 130}}) {
    ::MoveWindow(button, left, buttonsTop, scaled(pixels), buttonHeight, TRUE);
    // After the loop, left is just past the third button, so Close sits at the right edge without
    // overlapping it.
    left += scaled(pixels) + margin;
  }
  ::MoveWindow(close_, std::max(left, static_cast<int>(client.right) - margin - scaled(90)),
               buttonsTop, scaled(90), buttonHeight, TRUE);
}

LRESULT CALLBACK ReviewWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
  // WM_NCCREATE is the first message that carries the creation parameter, so the object is bound
  // to its window here.
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<ReviewWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ReviewWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Until close_, the last control, exists, or after the destructor has cleared window_, messages
  // get default handling.
  if (self == nullptr || self->window_ != window || self->close_ == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT ReviewWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      KeepPlace();
      return 0;
    case WM_MOVE:
      KeepPlace();
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == lines_ && header->code == NM_CUSTOMDRAW) {
        return DrawLine(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      }
      break;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kIdModules:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            ShowModule(static_cast<int>(::SendMessageW(modules_, LB_GETCURSEL, 0, 0)));
          }
          return 0;
        case kIdTakeBack:
          TakeBackModule();
          return 0;
        case kIdTakeBackAll:
          TakeBackAll();
          return 0;
        case kIdUndo:
          UndoTakeBack();
          return 0;
        // Escape arrives through IsDialogMessage as IDCANCEL and hides the window, just as Close
        // does.
        case kIdClose:
        case IDCANCEL:
          ::ShowWindow(window_, SW_HIDE);
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      // It stays at hand for the next run.
      ::ShowWindow(window_, SW_HIDE);
      return 0;
    default:
      break;
  }
  // Messages not handled above, including notifications from other controls, get the default
  // handling.
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tallowmere
