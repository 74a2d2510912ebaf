#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallowmere {

// How paths are spelled on a file system. The engine holds paths as UTF-8
// text in the host's style; both styles are plain text rules, so that each
// can be checked on either system.
enum class PathStyle { kPosix, kWindows };

#ifdef _WIN32
inline constexpr PathStyle kHostPathStyle = PathStyle::kWindows;
#else
inline constexpr PathStyle kHostPathStyle = PathStyle::kPosix;
#endif

// The separator this style writes between a folder and a name.
char Separator(PathStyle style = kHostPathStyle);
// "/" everywhere; on Windows "\" too.
bool IsSeparator(char c, PathStyle style = kHostPathStyle);
// Where the last separator stands, or npos.
std::size_t LastSeparator(std::string_view path, PathStyle style = kHostPathStyle);
// The length of the part that names a root: "/" on POSIX; "C:\", "C:",
// "\\server\share\" or a single "\" on Windows. Zero for a relative path.
std::size_t RootLength(std::string_view path, PathStyle style = kHostPathStyle);
// A path that names its file without a current folder: "/x" on POSIX,
// "C:\x" or "\\server\share\x" on Windows.
bool IsAbsolutePath(std::string_view path, PathStyle style = kHostPathStyle);

// The folder of a file's path: "." for a bare name, the root for a file in it.
std::string FolderOf(std::string_view path, PathStyle style = kHostPathStyle);
// The text after the last separator.
std::string NameOf(std::string_view path, PathStyle style = kHostPathStyle);
// The path of the file name in the folder of the file path, written as path
// writes its folder (a bare path gives the bare name).
std::string BesideFile(std::string_view path, std::string_view name,
                       PathStyle style = kHostPathStyle);

// The path with "." names and doubled separators gone and each ".." taking
// away the name before it, as text (links are not followed): the root as
// written with this style's separator, ".." at the root dropped, leading ".."
// of a relative path kept; "." for nothing at all.
std::string LexicalNormal(std::string_view path, PathStyle style = kHostPathStyle);

// The path from the folder base to path, both normalised as LexicalNormal
// does, with "/" between names, as findings name their modules
// ("../Shared/Tools.bas"). A path on another root (a drive or a share) has no
// such way and is given whole, with "/" too. Windows compares names without
// regard to ASCII case, as its file systems do.
std::string RelativePath(std::string_view base, std::string_view path,
                         PathStyle style = kHostPathStyle);

// A module entry of a project file ("..\Shared\Tools.bas", "C:\Lib\A.bas")
// as a path: entries are written with "\", which becomes this style's
// separator; a relative entry stands in projectFolder (which ends in a
// separator); a Windows entry that starts with one "\" stands on the
// project's drive.
std::string EntryPath(std::string_view projectFolder, std::string_view entry,
                      PathStyle style = kHostPathStyle);

// A name that Windows gives to something other than the file it spells: a
// device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension),
// an alternate data stream ("A.bas:x"), or a name ending in a dot or a blank,
// which Windows would quietly cut. Never on POSIX.
bool IsReservedName(std::string_view name, PathStyle style = kHostPathStyle);

}  // namespace tallowmere
