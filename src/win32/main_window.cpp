/*
 * Builds the fixed-size main window, places its controls from twip positions scaled to the
 * monitor's DPI, and serves as the model's view. Input runs through Procedure, OnMessage and
 * Command, which hand most actions to commands_ acting on the model w_. The model reports changes
 * through ModelChanged, which only sets bits in dirty_; Refresh later pushes just the flagged
 * parts to the controls and recomputes the menu's state every time. The findings and review
 * windows are created on first use, refilled after each run through a callback, and get each
 * message before the main window in TranslateInput.
 */
#include "main_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/run/missing_modules.h"
#include "core/run/open_project.h"
#include "findings_window.h"
#include "native_help.h"
#include "review_window.h"
#include "resource.h"
#include "text.h"
#include "window/form_lifecycle.h"
#include "window/handler_commands.h"
#include "window/use_rule_commands.h"

namespace tallowmere {
namespace {

// Registered in the constructor and used for the single CreateWindowExW that builds the window.
constexpr const wchar_t* kWindowClass = L"TallowmereWindow";

// The window's inner size and its controls' places, in twips as designed:
// 1440 twips make an inch, so they scale with the monitor's DPI.
constexpr int kClientWidth = 8655;
constexpr int kClientHeight = 5370;
// Entry i is the top of check box i, read by CheckPlace; every other measure of a box is shared.
constexpr int kCheckTops[kCheckCount] = {435, 690, 1065, 1290, 1545, 1950, 2205, 2625, 3030, 3450};
constexpr int kLabelTops[kLabelCount] = {480, 795, 1110, 1440, 1755, 2070};
// Light orange, light yellow and light cyan, one per pair of counts.
constexpr COLORREF kCountColours[3] = {RGB(255, 224, 192), RGB(255, 255, 192), RGB(192, 255, 255)};
// The widest count a box must show in full: large projects reach millions.
constexpr const wchar_t* kWidestCount = L"9999999";
// The open button's picture, in pixels at 96 DPI.
constexpr int kOpenImageSize = 24;

// The controls' identifiers.
enum : int {
  // Command and StaticColours find check boxes and counts by their offset from kIdCheck0 and
  // kIdCount0. Each block therefore needs room for kCheckCount and kLabelCount ids before the next
  // fixed value.
  kIdModulesCaption = 100,
  kIdModules,
  kIdProgress,
  kIdCheck0 = 110,
  kIdCaption0 = 120,
  kIdCount0 = 130,
  kIdMadePrivateCaption = 136,
  kIdMadePrivate,
  kIdOpen = 140,
  kIdInfo,
  kIdExit,
  kIdDetect,
};

// Left, top, width and height in twips, turned into pixels by Scaled when Layout runs.
struct Place {
  int left, top, width, height;
};
constexpr Place kModulesCaptionPlace{135, 120, 2895, 210};
constexpr Place kModulesPlace{135, 405, 2850, 4740};
constexpr Place kProgressPlace{3105, 135, 5355, 210};
// The count of Public declarations made Private, a row below the six; the
// open button sits below it.
constexpr Place kMadePrivateCaptionPlace{5805, 2385, 2310, 240};
constexpr Place kMadePrivatePlace{8010, 2385, 450, 240};
constexpr Place kOpenPlace{6345, 2700, 1530, 810};
constexpr Place kInfoPlace{3120, 3930, 5340, 720};
constexpr Place kExitPlace{3120, 4785, 1110, 390};
constexpr Place kDetectPlace{5880, 4785, 2580, 390};
Place CheckPlace(int i) { return {3075, kCheckTops[i], 2685, 300}; }
Place CaptionPlace(int i) { return {5805, kLabelTops[i], 2310, 240}; }
Place CountPlace(int i) { return {8010, kLabelTops[i], 450, 240}; }

// Turns the narrow captions into wide text through Shown, the same conversion the model's text
// goes through.
std::wstring Latin(const char* text) { return Shown(text); }

// The zeroed LOGFONTW and a copy of at most LF_FACESIZE-1 characters keep the face name
// terminated. The callback records a match and returns 0, so the enumeration stops at the first
// face found.
bool FontInstalled(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  HDC dc = ::GetDC(nullptr);
  bool found = false;
  ::EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
        *reinterpret_cast<bool*>(data) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, dc);
  return found;
}

// MS Sans Serif as designed, in its outline cut, which keeps its shape at
// every DPI: Windows' own "Microsoft Sans Serif", or Wine's "MS Sans Serif".
const wchar_t* DesignFace() {
  // Being static, the installed fonts are asked about once per process, whatever the number of DPI
  // changes.
  static const wchar_t* face =
      FontInstalled(L"Microsoft Sans Serif") ? L"Microsoft Sans Serif" : L"MS Sans Serif";
  return face;
}

// The system's box for choosing an existing file; nothing when the user
// cancels it. 4100 (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY): the file must
// exist, and no read-only box.
std::optional<std::string> ChooseExistingFile(HWND owner, const wchar_t* filter,
                                              const wchar_t* title = nullptr) {
  // An empty starting string means the box proposes no file name.
  wchar_t path[32768] = L"";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrTitle = title;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(std::size(path));
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  // GetOpenFileNameW returns false both on cancel and on failure; either way the caller gets
  // nullopt.
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  return Utf8(path);
}

// Name and pattern pairs are separated by nulls. The literal's own terminator supplies the second
// null that ends the list.
constexpr const wchar_t* kTextFiles = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";

}  // namespace

// commands_ receives three callbacks: one refreshes the window, one destroys it, and one runs
// after each run ends.
MainWindow::MainWindow(HINSTANCE instance, std::string programFolder, std::FILE* unattended)
    : instance_(instance),
      programFolder_(std::move(programFolder)),
      commands_(w_, programFolder_,
                {[this] { Refresh(); }, [this] { Destroy(); },
                 [this] {
                   // An open findings table and review follow the run that just ended.
                   if (findings_ != nullptr && findings_->Visible()) findings_->ShowFindings(w_);
                   if (review_ != nullptr && review_->Visible()) review_->ShowReview(w_);
                 }}) {
  // Registers the progress bar and list view classes, which must exist before such controls are
  // created here or in the findings window.
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES;
  ::InitCommonControlsEx(&controls);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance_;
  windowClass.hIcon = ::LoadIconW(instance_, MAKEINTRESOURCEW(IDI_TALLOWMERE));
  windowClass.hIconSm = static_cast<HICON>(::LoadImageW(
      instance_, MAKEINTRESOURCEW(IDI_TALLOWMERE), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
      ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // COLOR_BTNFACE + 1 is the Win32 way of naming a system-colour brush as a class background.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
  windowClass.lpszClassName = kWindowClass;
  ::RegisterClassExW(&windowClass);
  // One brush per count colour. StaticColours hands them out for painting, and the destructor
  // deletes them.
  for (std::size_t i = 0; i < countBrushes_.size(); ++i) {
    countBrushes_[i] = ::CreateSolidBrush(kCountColours[i]);
  }

  // A fixed single border: the window is not resizable.
  ::CreateWindowExW(0, kWindowClass, L"Tallowmere",
                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                    CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, this);
  // The window is created at zero size. WM_NCCREATE stores window_ through Procedure, so the
  // window's DPI can be read here, before fonts and layout use it.
  dpi_ = ::GetDpiForWindow(window_);
  shortcuts_ = ::LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  MakeFonts();
  BuildControls();
  Layout();
  // In the centre of the monitor's work area.
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  // Centring example: a work area 1920 wide and a frame 800 wide give a left edge of (1920 - 800)
  // / 2 = 560.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  ::SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  // In a scripted start, the unattended front end becomes the model's view in place of this
  // window.
  if (unattended != nullptr) {
    unattended_ = std::make_unique<UnattendedFrontEnd>(*this, unattended);
    w_.SetView(*unattended_);
  } else {
    w_.SetView(*this);
  }
  Form_Load(w_, programFolder_);
  // Marks every kind of change, so the first Refresh fills every control from the loaded model.
  dirty_ = ~0u;
  Refresh();
}

// The findings and review windows are released first, while the window that owns them still
// exists.
MainWindow::~MainWindow() {
  findings_.reset();
  review_.reset();
  if (window_ != nullptr) ::DestroyWindow(window_);
  for (HBRUSH brush : countBrushes_) ::DeleteObject(brush);
  if (openImage_ != nullptr) ::ImageList_Destroy(openImage_);
  if (font_ != nullptr) ::DeleteObject(font_);
  if (boldFont_ != nullptr) ::DeleteObject(boldFont_);
}

void MainWindow::Show() {
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
}

// Twips to pixels: at 96 DPI, the client width of 8655 twips becomes 8655 * 96 / 1440 = 577
// pixels.
int MainWindow::Scaled(int twips) const { return ::MulDiv(twips, static_cast<int>(dpi_), 1440); }

void MainWindow::MakeFonts() {
  // Runs again on each DPI change. Layout must follow it so that the controls receive the new
  // fonts.
  if (font_ != nullptr) ::DeleteObject(font_);
  if (boldFont_ != nullptr) ::DeleteObject(boldFont_);
  // 8.25 points as designed.
  const int height = -::MulDiv(825, static_cast<int>(dpi_), 7200);
  auto make = [height](int weight) {
    return ::CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, DesignFace());
  };
  font_ = make(FW_NORMAL);
  boldFont_ = make(FW_BOLD);
}

void MainWindow::BuildControls() {
  // Each control starts at zero size and is positioned by Layout. The id travels in the HMENU
  // argument, as Win32 does for child windows.
  auto make = [this](const wchar_t* kind, const std::wstring& text, DWORD style, int id,
                     DWORD extended = 0) {
    HWND control = ::CreateWindowExW(extended, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                                     0, 0, 0, window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_,
                                     nullptr);
    return control;
  };
  labModules_ = make(WC_STATICW, L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, kIdModulesCaption);
  // Drawn here, so that a missing module's row shows greyed.
  listModules_ = make(WC_LISTBOXW, L"",
                      WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                          LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                      kIdModules, WS_EX_CLIENTEDGE);
  // The range of 0 to 100 matches the clamp Refresh applies to the model's progress.
  progressBar_ = make(PROGRESS_CLASSW, L"", 0, kIdProgress);
  ::SendMessageW(progressBar_, PBM_SETRANGE32, 0, 100);
  for (int i = 0; i < kCheckCount; ++i) {
    // Three states, as a stored file may hold a grayed box; the model sets
    // each box's value, a click only asks it to.
    checks_[i] = make(WC_BUTTONW, Latin(kCheckCaptions[i]), WS_TABSTOP | BS_3STATE, kIdCheck0 + i);
  }
  for (int i = 0; i < kLabelCount; ++i) {
    captions_[i] = make(WC_STATICW, Latin(kLabelCaptions[i]), SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                        kIdCaption0 + i);
    counts_[i] = make(WC_STATICW, L"", SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, kIdCount0 + i,
                      WS_EX_STATICEDGE);
  }
  madePrivateCaption_ = make(WC_STATICW, Latin(kMadePrivateCaption),
                             SS_LEFTNOWORDWRAP | SS_NOPREFIX, kIdMadePrivateCaption);
  madePrivate_ = make(WC_STATICW, L"", SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, kIdMadePrivate,
                      WS_EX_STATICEDGE);
  comOpen_ = make(WC_BUTTONW, L"&Open Project", WS_TABSTOP | BS_PUSHBUTTON, kIdOpen);
  labInfo_ = make(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, kIdInfo);
  comExit_ = make(WC_BUTTONW, L"&Exit", WS_TABSTOP | BS_PUSHBUTTON, kIdExit);
  comDetect_ = make(WC_BUTTONW, L"&Do all the checked options", WS_TABSTOP | BS_PUSHBUTTON,
                    kIdDetect);
}

// Called after MakeFonts, at startup and on each DPI change. It hands out fonts, sizes and orders
// the controls, sets the open button's picture and fits the window to the client area.
void MainWindow::Layout() {
  HWND all[] = {labModules_, listModules_, progressBar_, comOpen_,           labInfo_,
                comExit_,    comDetect_,   madePrivate_, madePrivateCaption_};
  for (HWND control : all) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  for (HWND control : checks_) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  for (HWND control : captions_) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  }
  for (HWND control : counts_) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  ::SendMessageW(labInfo_, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_), 0);
  ::SendMessageW(listModules_, LB_SETITEMHEIGHT, 0, ModuleRowHeight());

  // The count boxes, and the window with them, grow to the right by what
  // the widest count lacks at this font; nothing else moves.
  HDC dc = ::GetDC(window_);
  HGDIOBJ previous = ::SelectObject(dc, font_);
  SIZE digits{};
  ::GetTextExtentPoint32W(dc, kWidestCount, static_cast<int>(wcslen(kWidestCount)), &digits);
  ::SelectObject(dc, previous);
  ::ReleaseDC(window_, dc);
  const int frame = 2 * ::GetSystemMetricsForDpi(SM_CXBORDER, dpi_);
  const int spare = ::MulDiv(4, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
  // Example at 96 DPI: digits 50 pixels wide, a 2-pixel frame and 4 spare make 56, and a 450-twip
  // box is 30 pixels, so every count and the window grow by 26.
  const int widening = std::max(0, static_cast<int>(digits.cx) + frame + spare - Scaled(CountPlace(0).width));

  // Tab goes through the controls as they are read: top to bottom, and
  // left to right along a row.
  std::vector<std::pair<HWND, Place>> placed = {
      {labModules_, kModulesCaptionPlace}, {listModules_, kModulesPlace},
      {progressBar_, kProgressPlace},      {comOpen_, kOpenPlace},
      {labInfo_, kInfoPlace},              {comExit_, kExitPlace},
      {comDetect_, kDetectPlace},          {madePrivateCaption_, kMadePrivateCaptionPlace},
      {madePrivate_, kMadePrivatePlace}};
  for (int i = 0; i < kCheckCount; ++i) placed.emplace_back(checks_[i], CheckPlace(i));
  for (int i = 0; i < kLabelCount; ++i) {
    placed.emplace_back(captions_[i], CaptionPlace(i));
    placed.emplace_back(counts_[i], CountPlace(i));
  }
  // Sorting by top, then left, lines the controls up in reading order. stable_sort keeps equal
  // places in their listed order.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    return std::pair(a.second.top, a.second.left) < std::pair(b.second.top, b.second.left);
  });
  // Each control is put just after the previous one in z-order, and that order is the one Tab
  // follows under IsDialogMessageW.
  HWND after = HWND_TOP;
  for (const auto& [control, place] : placed) {
    // A control counts as a count box if it is the made-Private count or its id lies within the
    // block of count ids.
    const bool count = control == madePrivate_ || (::GetDlgCtrlID(control) >= kIdCount0 &&
                                                   ::GetDlgCtrlID(control) < kIdCount0 + kLabelCount);
    ::SetWindowPos(control, after, Scaled(place.left), Scaled(place.top),
                   Scaled(place.width) + (count ? widening : 0), Scaled(place.height),
                   SWP_NOACTIVATE);
    after = control;
  }

  // The open button's picture above its caption, at this DPI's size.
  const int imageSize = ::MulDiv(kOpenImageSize, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
  if (openImage_ != nullptr) ::ImageList_Destroy(openImage_);
  openImage_ = ::ImageList_Create(imageSize, imageSize, ILC_COLOR32 | ILC_MASK, 1, 0);
  SHSTOCKICONINFO folder{};
  folder.cbSize = sizeof folder;
  HICON icon = nullptr;
  // Uses the shell's open-folder icon, or the program's own icon if that lookup fails. The image
  // list keeps its own copy, so the icon is destroyed afterward.
  if (SUCCEEDED(::SHGetStockIconInfo(SIID_FOLDEROPEN, SHGSI_ICON | SHGSI_LARGEICON, &folder))) {
    icon = folder.hIcon;
  }
  if (icon == nullptr) {
    icon = static_cast<HICON>(::LoadImageW(instance_, MAKEINTRESOURCEW(IDI_TALLOWMERE), IMAGE_ICON,
                                           imageSize, imageSize, 0));
  }
  ::ImageList_AddIcon(openImage_, icon);
  ::DestroyIcon(icon);
  BUTTON_IMAGELIST image{openImage_, {}, BUTTON_IMAGELIST_ALIGN_TOP};
  ::SendMessageW(comOpen_, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));

  // The client size plus the widening is turned into a frame size with a menu (the TRUE argument)
  // at this DPI. The window keeps its place and changes only its size.
  RECT frameRect{0, 0, Scaled(kClientWidth) + widening, Scaled(kClientHeight)};
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE));
  const DWORD extended = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE));
  ::AdjustWindowRectExForDpi(&frameRect, style, TRUE, extended, dpi_);
  ::SetWindowPos(window_, nullptr, 0, 0, frameRect.right - frameRect.left,
                 frameRect.bottom - frameRect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(window_, nullptr, TRUE);
}

// --- commands ---------------------------------------------------------------

void MainWindow::OpenCommand(bool fromMenu) {
  ProjectChooser chooser = [this]() -> std::optional<std::string> {
    return ChooseExistingFile(window_, L"Ficheiros VBP (*.vbp)\0*.vbp\0");
  };
  // fromMenu is passed on to commands_, along with a chooser it calls when it needs a file.
  commands_.Open(fromMenu, chooser);
}

void MainWindow::OpenProjectFile(const std::string& path) { commands_.OpenFile(path); }

void MainWindow::RunCommand(bool fromMenu) { commands_.Run(fromMenu); }

void MainWindow::HelpCommand() { commands_.Help(NativeHelpViewer(window_)); }

// The first call creates the window, fills it and only then places it. Later calls refill it and
// show it where it already is.
void MainWindow::FindingsCommand() {
  const bool first = findings_ == nullptr;
  if (first) findings_ = std::make_unique<FindingsWindow>(instance_, window_);
  findings_->ShowFindings(w_);
  if (first) findings_->PlaceFirst();
  findings_->Show();
}

// The confirm and tell callbacks give the review window yes/no questions and messages, owned by
// this window.
void MainWindow::ReviewCommand() {
  // Taking back while a run writes the working copy would take back half a run.
  if (Busy()) return;
  const bool first = review_ == nullptr;
  if (first) {
    ReviewWindow::Desktop desktop;
    desktop.confirm = [this](const std::string& text) {
      return ::MessageBoxW(window_, Shown(text).c_str(), L"Tallowmere",
                           MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    desktop.tell = [this](const std::string& text, bool failed) {
      ShowMessage(text, failed ? MessageIcon::kCritical : MessageIcon::kInformation, "Tallowmere");
    };
    review_ = std::make_unique<ReviewWindow>(instance_, window_, std::move(desktop));
  }
  review_->ShowReview(w_);
  if (first) review_->PlaceFirst();
  review_->Show();
}

void MainWindow::StopCommand() { commands_.Stop(); }

// Only the template kind needs a file; if that box is cancelled, nothing changes, but Refresh
// still runs.
void MainWindow::HandlersCommand(HandlerKind kind) {
  if (kind != HandlerKind::kTemplate) {
    ChooseHandlers(w_, kind);
  } else if (auto path = ChooseExistingFile(window_, kTextFiles)) {
    ChooseHandlers(w_, kind, *path);
  }
  Refresh();
}

void MainWindow::IgnoreSelfUsesCommand() {
  // Each call flips the model's current setting.
  ChooseIgnoreSelfUses(w_, !w_.ignoreSelfUses);
  Refresh();
}

void MainWindow::IgnoreMissingCommand() {
  ChooseIgnoreMissing(w_, !w_.ignoreMissing);
  Refresh();
}

void MainWindow::KeepListCommand() {
  if (auto path = ChooseExistingFile(window_, kTextFiles, L"Keep List")) {
    ChooseKeepList(w_, *path);
  }
  Refresh();
}

void MainWindow::NoKeepListCommand() {
  ClearKeepList(w_);
  Refresh();
}

// The window is destroyed only when commands_.Close agrees; otherwise it stays open.
void MainWindow::Close() {
  if (window_ != nullptr && commands_.Close()) Destroy();
}

// Once window_ is null, further calls return at once. The child windows are released before the
// main one goes.
void MainWindow::Destroy() {
  if (window_ == nullptr) return;
  findings_.reset();
  review_.reset();
  ::DestroyWindow(window_);
  window_ = nullptr;
}

// LB_GETCURSEL returns -1 when no row is selected. That value goes to commands_ unchanged.
void MainWindow::ClickRow() {
  const auto row = static_cast<int>(::SendMessageW(listModules_, LB_GETCURSEL, 0, 0));
  // The list shows the model's row, which may be another than the one
  // clicked.
  ModelChanged(Change::kModules);
  commands_.ClickRow(row);
}

// Check boxes are found by range and pass their index; a click only asks commands_ to act.
void MainWindow::Command(int id, int notification) {
  if (id >= kIdCheck0 && id < kIdCheck0 + kCheckCount) {
    if (notification == BN_CLICKED) commands_.ClickCheck(id - kIdCheck0);
    return;
  }
  switch (id) {
    case kIdModules:
      if (notification == LBN_SELCHANGE) ClickRow();
      return;
    case kIdOpen:
      return OpenCommand(false);
    case kIdDetect:
      return RunCommand(false);
    case kIdExit:
    case IDM_FILE_EXIT:
      return Close();
    case IDM_FILE_OPEN:
      return OpenCommand(true);
    case IDM_FILE_STOP:
      return StopCommand();
    case IDM_OPTIONS_DETECT:
      return RunCommand(true);
    case IDM_OPTIONS_FINDINGS:
      return FindingsCommand();
    case IDM_OPTIONS_REVIEW:
      return ReviewCommand();
    case IDM_HELP_CONTENTS:
      return HelpCommand();
    case IDM_HANDLERS_BOX:
    case IDM_HANDLERS_RERAISE:
    case IDM_HANDLERS_RERAISE_IN_CLASSES:
    case IDM_HANDLERS_TEMPLATE:
      // The handler menu ids lie in HandlerKind order, so the offset from IDM_HANDLERS_BOX is the
      // kind; the layout ids work the same way with CodeLayout.
      return HandlersCommand(static_cast<HandlerKind>(id - IDM_HANDLERS_BOX));
    case IDM_LAYOUT_CLASSIC:
    case IDM_LAYOUT_STRUCTURED:
      if (!Busy()) ChooseLayout(w_, static_cast<CodeLayout>(id - IDM_LAYOUT_CLASSIC));
      // Refresh runs even when busy, so a radio item clicked during a run shows the model's layout
      // again.
      Refresh();
      return;
    case IDM_IGNORE_MISSING:
      if (!Busy()) IgnoreMissingCommand();
      return;
    case IDM_IGNORE_SELF_USES:
      if (!Busy()) IgnoreSelfUsesCommand();
      return;
    case IDM_KEEP_LIST:
      if (!Busy()) KeepListCommand();
      return;
    case IDM_NO_KEEP_LIST:
      if (!Busy()) NoKeepListCommand();
      return;
    default:
      return;
  }
}

// --- the model's front end ----------------------------------------------------

void MainWindow::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
  // The window is brought up to date first, so it matches the model while the box waits.
  Refresh();
  const UINT kind = icon == MessageIcon::kInformation ? MB_ICONINFORMATION
                    : icon == MessageIcon::kCritical  ? MB_ICONERROR
                                                      : 0;
  ::MessageBoxW(window_, Shown(text).c_str(), Shown(title).c_str(), MB_OK | kind);
}

// Lets the window answer messages during a long model step, after first pushing pending changes.
void MainWindow::ProcessEvents() {
  Refresh();
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // For the loop that owns the program.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (TranslateInput(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// One bit per Change: a Change of value 3 sets bit 8, and repeated calls before a Refresh merge
// into one update.
void MainWindow::ModelChanged(Change what) { dirty_ |= 1u << static_cast<unsigned>(what); }

// The findings and review windows get each message first. Accelerators and dialog navigation apply
// only to this window and its children.
bool MainWindow::TranslateInput(MSG& message) {
  if (findings_ != nullptr && findings_->TranslateInput(message)) return true;
  if (review_ != nullptr && review_->TranslateInput(message)) return true;
  if (window_ == nullptr) return false;
  if (message.hwnd != window_ && !::IsChild(window_, message.hwnd)) return false;
  if (::TranslateAcceleratorW(window_, shortcuts_, &message)) return true;
  return ::IsDialogMessageW(window_, &message) != 0;
}

// Refresh takes and clears dirty_ in one step, so a change reported during the refresh stays
// flagged for the next one.
void MainWindow::Refresh() {
  if (window_ == nullptr) return;
  const unsigned dirty = std::exchange(dirty_, 0u);
  auto changed = [dirty](Change what) {
    return (dirty & (1u << static_cast<unsigned>(what))) != 0;
  };
  if (changed(Change::kChecks)) {
    for (int i = 0; i < kCheckCount; ++i) {
      // The model's 0 means unchecked, 1 checked, and any other value the grayed state.
      const int value = w_.Check(i);
      ::SendMessageW(checks_[i], BM_SETCHECK,
                     value == 0 ? BST_UNCHECKED : value == 1 ? BST_CHECKED : BST_INDETERMINATE, 0);
      ::EnableWindow(checks_[i], w_.CheckEnabled(i));
    }
    ::EnableWindow(comDetect_, w_.RunButtonEnabled());
  }
  ::EnableWindow(comOpen_, !Busy());
  HMENU menu = ::GetMenu(window_);
  ::EnableMenuItem(menu, IDM_FILE_OPEN, MF_BYCOMMAND | (Busy() ? MF_GRAYED : MF_ENABLED));
  // Stop is enabled only during a run whose stop has not yet been asked for.
  const bool stoppable = w_.Running() && !w_.StopRequested();
  ::EnableMenuItem(menu, IDM_FILE_STOP, MF_BYCOMMAND | (stoppable ? MF_ENABLED : MF_GRAYED));
  ::CheckMenuRadioItem(menu, IDM_HANDLERS_BOX, IDM_HANDLERS_TEMPLATE,
                       IDM_HANDLERS_BOX + static_cast<int>(w_.errorHandlers.kind), MF_BYCOMMAND);
  // What counts as a use is settled for the whole of a run.
  const UINT settled = Busy() ? MF_GRAYED : MF_ENABLED;
  ::CheckMenuItem(menu, IDM_IGNORE_SELF_USES,
                  MF_BYCOMMAND | (w_.ignoreSelfUses ? MF_CHECKED : MF_UNCHECKED));
  ::EnableMenuItem(menu, IDM_IGNORE_SELF_USES, MF_BYCOMMAND | settled);
  ::CheckMenuRadioItem(menu, IDM_LAYOUT_CLASSIC, IDM_LAYOUT_STRUCTURED,
                       IDM_LAYOUT_CLASSIC + static_cast<int>(w_.layout), MF_BYCOMMAND);
  ::EnableMenuItem(menu, IDM_LAYOUT_CLASSIC, MF_BYCOMMAND | settled);
  ::EnableMenuItem(menu, IDM_LAYOUT_STRUCTURED, MF_BYCOMMAND | settled);
  ::CheckMenuItem(menu, IDM_IGNORE_MISSING,
                  MF_BYCOMMAND | (w_.ignoreMissing ? MF_CHECKED : MF_UNCHECKED));
  ::EnableMenuItem(menu, IDM_IGNORE_MISSING, MF_BYCOMMAND | settled);
  const bool keeping = !w_.keepListPath.empty();
  ::CheckMenuItem(menu, IDM_KEEP_LIST, MF_BYCOMMAND | (keeping ? MF_CHECKED : MF_UNCHECKED));
  ::EnableMenuItem(menu, IDM_KEEP_LIST, MF_BYCOMMAND | settled);
  ::EnableMenuItem(menu, IDM_NO_KEEP_LIST,
                   MF_BYCOMMAND | (keeping && !Busy() ? MF_ENABLED : MF_GRAYED));
  // Parts not flagged dirty are left alone; the menu items above are set on every call.
  if (changed(Change::kModules)) RefreshModules();
  if (changed(Change::kModulesCaption)) {
    ::SetWindowTextW(labModules_, Shown(w_.ModulesCaption()).c_str());
  }
  if (changed(Change::kLabels)) {
    for (int i = 0; i < kLabelCount; ++i) {
      ::SetWindowTextW(counts_[i], Shown(w_.LabelText(i)).c_str());
    }
    ::SetWindowTextW(madePrivate_, Shown(w_.MadePrivateText()).c_str());
  }
  if (changed(Change::kStatus)) {
    ::SetWindowTextW(labInfo_, Shown(w_.StatusText()).c_str());
    // Its colour is set as it paints.
    ::InvalidateRect(labInfo_, nullptr, TRUE);
  }
  if (changed(Change::kProgress)) {
    ::SendMessageW(progressBar_, PBM_SETPOS, std::clamp(w_.ProgressValue(), 0, 100), 0);
  }
  if (changed(Change::kCaption)) ::SetWindowTextW(window_, Shown(w_.Caption()).c_str());
  if (changed(Change::kPointer)) {
    const bool waiting = w_.Pointer() == MousePointer::kHourglass;
    ::SetCursor(::LoadCursorW(nullptr, waiting ? IDC_WAIT : IDC_ARROW));
  }
}

// The text is read back and compared row by row, and the list is rebuilt only on a difference, so
// scrolling is kept. The selection is set from the model every time.
void MainWindow::RefreshModules() {
  const auto& rows = w_.ListModules().Rows();
  const auto count = static_cast<int>(::SendMessageW(listModules_, LB_GETCOUNT, 0, 0));
  bool same = count == static_cast<int>(rows.size());
  std::vector<wchar_t> text;
  for (int i = 0; same && i < count; ++i) {
    const auto length = ::SendMessageW(listModules_, LB_GETTEXTLEN, i, 0);
    text.assign(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    ::SendMessageW(listModules_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    same = Shown(ShownModuleRow(w_, rows[static_cast<std::size_t>(i)])) == text.data();
  }
  if (!same) {
    ::SendMessageW(listModules_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(listModules_, LB_RESETCONTENT, 0, 0);
    for (const auto& row : rows) {
      ::SendMessageW(listModules_, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Shown(ShownModuleRow(w_, row)).c_str()));
    }
    ::SendMessageW(listModules_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(listModules_, nullptr, TRUE);
  }
  ::SendMessageW(listModules_, LB_SETCURSEL, w_.ListModules().Selected(), 0);
}

// The font's height plus 2 pixels at 96 DPI, more at higher DPI. Used both by LB_SETITEMHEIGHT and
// by WM_MEASUREITEM.
int MainWindow::ModuleRowHeight() const {
  HDC dc = ::GetDC(window_);
  HGDIOBJ previous = ::SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, previous);
  ::ReleaseDC(window_, dc);
  return static_cast<int>(metrics.tmHeight) + ::MulDiv(2, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

void MainWindow::DrawModuleRow(const DRAWITEMSTRUCT& item) {
  const RECT& area = item.rcItem;
  const auto& rows = w_.ListModules().Rows();
  // An empty list is drawn with itemID -1, and an id past the model's rows has no text, so only
  // the focus frame is drawn.
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rows.size()) {
    if ((item.itemState & ODS_FOCUS) != 0) ::DrawFocusRect(item.hDC, &area);
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool missing = w_.IsMissing(rows[item.itemID]);
  ::FillRect(item.hDC, &area, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ::SetTextColor(item.hDC, ::GetSysColor(selected  ? COLOR_HIGHLIGHTTEXT
                                         : missing ? COLOR_GRAYTEXT
                                                   : COLOR_WINDOWTEXT));
  ::SetBkMode(item.hDC, TRANSPARENT);
  HGDIOBJ previous = ::SelectObject(item.hDC, font_);
  const std::wstring text = Shown(ShownModuleRow(w_, rows[item.itemID]));
  RECT inside = area;
  inside.left += ::MulDiv(2, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
  ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &inside,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  ::SelectObject(item.hDC, previous);
  if ((item.itemState & ODS_FOCUS) != 0) ::DrawFocusRect(item.hDC, &area);
}

// Counts pair up by id: offsets 0 and 1 give colour 0, 2 and 3 give colour 1, and 4 and 5 give
// colour 2. A null return leaves the control to default painting.
HBRUSH MainWindow::StaticColours(HWND control, HDC dc) {
  const int id = ::GetDlgCtrlID(control);
  if ((id >= kIdCount0 && id < kIdCount0 + kLabelCount) || id == kIdMadePrivate) {
    // The made-Private count goes with the Public pair.
    const int pair = id == kIdMadePrivate ? 2 : (id - kIdCount0) / 2;
    ::SetBkColor(dc, kCountColours[pair]);
    return countBrushes_[static_cast<std::size_t>(pair)];
  }
  if (control == labInfo_) {
    const Rgb colour = w_.StatusColor();
    ::SetTextColor(dc, RGB(colour.r, colour.g, colour.b));
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    return ::GetSysColorBrush(COLOR_BTNFACE);
  }
  return nullptr;
}

// --- messages -----------------------------------------------------------------

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the this pointer given to CreateWindowExW. Storing it there lets the later
  // creation messages reach OnMessage.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE find no pointer and go to the default. Destroy clears window_ only
  // after DestroyWindow returns, so WM_DESTROY still arrives here.
  if (self == nullptr || self->window_ != window) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The low word is the control or menu id and the high word the notification code.
      Command(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlID != kIdModules) break;
      item->itemHeight = static_cast<UINT>(ModuleRowHeight());
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != kIdModules) break;
      DrawModuleRow(*item);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = StaticColours(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_SETCURSOR:
      if (w_.Pointer() == MousePointer::kHourglass) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI: everything again at its scale,
      // where Windows suggests.
      dpi_ = HIWORD(wParam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      MakeFonts();
      Layout();
      return 0;
    }
    // Closing goes through Close, so commands_ can refuse it.
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tallowmere
