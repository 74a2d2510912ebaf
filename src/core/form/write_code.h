#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

class FrmTallowmere;

// The three write steps: replaces the working file's content by text,
// atomically. Raises the failure; callers show their own box.
// The text is taken by value: a caller done with its text moves it in, and
// the working files keep it without a copy.
void WriteWorkingFile(FrmTallowmere& w, const std::string& fileName, std::string text);

// Replaces the working file's content and resets the progress display; shows
// its own error box. Returns false when it failed.
bool WriteCode(FrmTallowmere& w, const std::string& fileName, std::string text);

}  // namespace tallowmere
