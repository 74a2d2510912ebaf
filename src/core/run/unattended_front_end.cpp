/*
 * Writes each message box of an unattended run as text on a stream, and gives the exit status from
 * the form's error list.
 */
#include "core/run/unattended_front_end.h"

#include "core/form/frm_tallowmere.h"

namespace tallowmere {

std::string UnattendedBoxText(const std::string& text, const std::string& title) {
  std::string lines = title + ": ";
  for (char c : text) {
    // Drops carriage returns: title "Done", text "a\r\nb" gives "Done: a\nb\n".
    if (c != '\r') lines.push_back(c);
  }
  lines.push_back('\n');
  return lines;
}

void UnattendedFrontEnd::ShowMessage(const std::string& text, MessageIcon,
                                     const std::string& title) {
  const std::string lines = UnattendedBoxText(text, title);
  std::fwrite(lines.data(), 1, lines.size(), out_);
  std::fflush(out_);
}

int UnattendedExitStatus(const FrmTallowmere& w) { return w.Errors().empty() ? 0 : 1; }

}  // namespace tallowmere
