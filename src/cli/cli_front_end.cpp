#include "cli/cli_front_end.h"

#include "cli/console.h"
#include "cli/interrupt.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

bool IsValidUtf8(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    if (n - i - 1 < extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Code points of Windows-1252 bytes 0x80 to 0x9F; the rest equal Latin-1.
constexpr char16_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string DisplayText(const std::string& text) {
  if (IsValidUtf8(text)) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    char32_t cp = c >= 0x80 && c < 0xA0 ? kHigh1252[c - 0x80] : c;
    AppendUtf8(out, cp);
  }
  return out;
}

CliFrontEnd::CliFrontEnd(Settings settings, std::FILE* err) : settings_(settings), err_(err) {
  if (settings_.progress && !settings_.quiet && !settings_.json) {
    progress_.emplace(err_, TerminalWidth(err_));
  }
}

void CliFrontEnd::ShowMessage(const std::string& text, MessageIcon, const std::string&) {
  if (settings_.json) return;
  if (progress_) progress_->Clear();
  std::string lines;
  for (char c : DisplayText(text)) {
    if (c != '\r') lines.push_back(c);
  }
  std::fprintf(err_, "%s\n", lines.c_str());
  std::fflush(err_);
}

void CliFrontEnd::ModelChanged(Change what) {
  if (settings_.json || settings_.quiet || w_ == nullptr) return;
  if (progress_) {
    // A scanning status's text is made only when the line is drawn.
    if (what == Change::kStatus || what == Change::kProgress) ShowProgress();
    return;
  }
  if (what != Change::kStatus) return;
  // Set for every other module of every module: its text is not made here.
  if (w_->StatusIsScanning()) return;
  const std::string& status = w_->StatusText();
  if (status == "All done." || status == "Stopped." || status.ends_with("]. Done.")) {
    std::fprintf(err_, "%s\n", DisplayText(status).c_str());
    std::fflush(err_);
  }
}

void CliFrontEnd::ProcessEvents() {
  if (w_ != nullptr && InterruptRequested()) w_->RequestStop();
}

void CliFrontEnd::Finish() {
  if (progress_) progress_->Clear();
}

void CliFrontEnd::ShowProgress() {
  // Between two steps the status line is empty for a moment: nothing to say.
  if (progress_->Due() && !w_->StatusText().empty()) progress_->Show(ProgressText());
}

// "Module 3 of 5, 42 %: Searching Dim declarations in [Tools.bas]." The
// fixed part comes first, so a narrow terminal cuts only the step's text.
std::string CliFrontEnd::ProgressText() const {
  std::string text;
  if (w_->Running()) {
    const bool whole = w_->Check(kEntireProject) == 1;
    const int count = whole ? w_->ListModules().Count() : 1;
    const int module = whole ? w_->state.ModuleIndex + 1 : 1;
    text = "Module " + std::to_string(module) + " of " + std::to_string(count) + ", ";
  }
  return text + std::to_string(w_->ProgressValue()) + " %: " + DisplayText(w_->StatusText());
}

}  // namespace tallowmere
