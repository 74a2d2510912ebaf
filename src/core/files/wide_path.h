#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// Paths as the wide (UTF-16) calls of Windows take them. Plain text rules, so
// that they are checked on every system.

// UTF-8 to UTF-16, one name between separators at a time: a name that is not
// valid UTF-8 is Windows-1252, as entries of a project file are, so that a
// project file's "R\xE9sum\xE9.bas" names the file "Résumé.bas".
std::u16string WidenPath(std::string_view path);

// UTF-16 back to UTF-8 (an unpaired surrogate becomes U+FFFD).
std::string NarrowPath(std::u16string_view path);

// A full path ("C:\...", "\\server\share\...") in the form that lifts the
// 260-character limit: "\\?\C:\..." and "\\?\UNC\server\share\...". Such a
// path is taken literally, so it must already be full and use "\" alone.
std::u16string LongPathForm(std::u16string_view fullPath);

}  // namespace tallowmere
