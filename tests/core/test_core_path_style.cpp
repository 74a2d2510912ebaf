// Paths in the style of each system, and the wide form Windows calls take:
// plain text rules, checked here on whichever system builds them.
#include <gtest/gtest.h>

#include <string>

#include "core/files/path_style.h"
#include "core/files/wide_path.h"

namespace tallowmere {
namespace {

// Short names for the two styles, so each case row shows which rules it is checked under; both
// styles run on any build system, since the rules only handle text.
constexpr PathStyle kPosix = PathStyle::kPosix;
constexpr PathStyle kWindows = PathStyle::kWindows;

// One entry of a project file, the folder of the project it is resolved against, the style, and
// the path EntryPath should give.
struct EntryCase {
  const char* name;
  PathStyle style;
  const char* folder;
  const char* entry;
  const char* path;
};

// gtest prints a failing parameter through this, so a failure names the case instead of dumping
// its fields.
void PrintTo(const EntryCase& entryCase, std::ostream* out) { *out << entryCase.name; }

class EntryPaths : public ::testing::TestWithParam<EntryCase> {};

// An absolute entry is kept as it is, and anything else is appended to the folder. Either way both
// separators become the style's own, and no ".." is folded. Under Windows, "\\Lib\\A.bas" takes
// the root of the folder's drive or share, so in "\\\\srv\\vb\\p\\" it gives
// "\\\\srv\\vb\\Lib\\A.bas".
TEST_P(EntryPaths, ResolveAgainstTheProjectFolder) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(EntryPath(c.folder, c.entry, c.style), c.path);
}

// The last argument names each instance after its case, so a filter or report can pick out
// "WindowsUnc" and the other rows.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryPaths,
    ::testing::Values(
        EntryCase{"PosixRelative", kPosix, "/p/Billing/", "..\\Shared\\Tools.bas",
                  "/p/Billing/../Shared/Tools.bas"},
        EntryCase{"PosixAbsolute", kPosix, "/p/Billing/", "/lib/A.bas", "/lib/A.bas"},
        // On Linux a drive letter is only a name.
        EntryCase{"PosixDriveIsAName", kPosix, "/p/", "C:\\Lib\\A.bas", "/p/C:/Lib/A.bas"},
        EntryCase{"WindowsRelative", kWindows, "C:\\p\\Billing\\", "..\\Shared/Tools.bas",
                  "C:\\p\\Billing\\..\\Shared\\Tools.bas"},
        EntryCase{"WindowsDrive", kWindows, "C:\\p\\", "D:\\Lib\\A.bas", "D:\\Lib\\A.bas"},
        EntryCase{"WindowsDriveWithSlash", kWindows, "C:\\p\\", "d:/Lib/A.bas", "d:\\Lib\\A.bas"},
        EntryCase{"WindowsUnc", kWindows, "C:\\p\\", "\\\\srv\\vb\\A.bas", "\\\\srv\\vb\\A.bas"},
        EntryCase{"WindowsRootOfTheProjectsDrive", kWindows, "E:\\p\\", "\\Lib\\A.bas",
                  "E:\\Lib\\A.bas"},
        EntryCase{"WindowsRootOfTheProjectsShare", kWindows, "\\\\srv\\vb\\p\\", "\\Lib\\A.bas",
                  "\\\\srv\\vb\\Lib\\A.bas"},
        // "C:A.bas" is relative to a current folder the project does not know.
        EntryCase{"WindowsDriveRelative", kWindows, "C:\\p\\", "D:A.bas", "C:\\p\\D:A.bas"}),
    [](const auto& info) { return std::string(info.param.name); });

// One path, with the folder FolderOf should give, the bare name NameOf should give, and whether
// IsAbsolutePath holds.
struct SplitCase {
  const char* name;
  PathStyle style;
  const char* path;
  const char* folder;
  const char* bare;
  bool absolute;
};

void PrintTo(const SplitCase& splitCase, std::ostream* out) { *out << splitCase.name; }

class PathSplits : public ::testing::TestWithParam<SplitCase> {};

// A bare name has "." as its folder. A root keeps its trailing separator, as "/", "C:\\" or
// "\\\\srv\\vb\\", so the folder still names that root. Under Windows, "C:A.bas" and "\\A.bas" are
// not absolute, since each depends on a current drive or folder.
TEST_P(PathSplits, FolderNameAndAbsoluteness) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(FolderOf(c.path, c.style), c.folder);
  EXPECT_EQ(NameOf(c.path, c.style), c.bare);
  EXPECT_EQ(IsAbsolutePath(c.path, c.style), c.absolute);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathSplits,
    ::testing::Values(
        SplitCase{"PosixFile", kPosix, "/p/Clean_B/A.bas", "/p/Clean_B", "A.bas", true},
        SplitCase{"PosixInRoot", kPosix, "/A.bas", "/", "A.bas", true},
        SplitCase{"PosixBare", kPosix, "A.bas", ".", "A.bas", false},
        SplitCase{"PosixBackslashIsAName", kPosix, "/p/a\\b.bas", "/p", "a\\b.bas", true},
        SplitCase{"WindowsFile", kWindows, "C:\\p\\Clean_B\\A.bas", "C:\\p\\Clean_B", "A.bas",
                  true},
        SplitCase{"WindowsMixed", kWindows, "C:/p\\A.bas", "C:/p", "A.bas", true},
        SplitCase{"WindowsInDriveRoot", kWindows, "C:\\A.bas", "C:\\", "A.bas", true},
        SplitCase{"WindowsUncShareRoot", kWindows, "\\\\srv\\vb\\A.bas", "\\\\srv\\vb\\", "A.bas",
                  true},
        SplitCase{"WindowsRelative", kWindows, "p\\A.bas", "p", "A.bas", false},
        SplitCase{"WindowsDriveRelative", kWindows, "C:A.bas", ".", "C:A.bas", false},
        SplitCase{"WindowsCurrentDrivesRoot", kWindows, "\\A.bas", "\\", "A.bas", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A base folder and a path, with the path's lexical normal form and the form relative to the base.
struct RelativeCase {
  const char* name;
  PathStyle style;
  const char* base;
  const char* path;
  const char* normal;    // of path
  const char* relative;  // of path from base
};

void PrintTo(const RelativeCase& relativeCase, std::ostream* out) { *out << relativeCase.name; }

class RelativePaths : public ::testing::TestWithParam<RelativeCase> {};

// Where findings say a module stands: from the project's folder, "/"
// between names, whatever the system's separator and the names' letters.
TEST_P(RelativePaths, NormalAndFromTheProjectFolder) {
  // LexicalNormal works on the text alone. It drops "." and empty names, and folds each ".." into
  // the name before it. A ".." above an absolute root is dropped, so "/../../x.bas" gives
  // "/x.bas", while the leading ".." of a relative path stay.
  const RelativeCase& c = GetParam();
  EXPECT_EQ(LexicalNormal(c.path, c.style), c.normal);
  // RelativePath climbs from the base to the folders it shares with the path. From "/p/Billing",
  // "/p/Shared/Tools.bas" shares "/p", giving "../Shared/Tools.bas", and the base itself gives
  // ".". Under Windows, letter case and separators are ignored in the compare. A path on another
  // drive or share comes back whole with "/" between names.
  EXPECT_EQ(RelativePath(c.base, c.path, c.style), c.relative);
}

// Only the relative column is written with "/"; the normal column keeps the style's separator and
// the path's own letters.
INSTANTIATE_TEST_SUITE_P(
    Paths, RelativePaths,
    ::testing::Values(
        RelativeCase{"PosixInTheFolder", kPosix, "/p/Billing/", "/p/Billing/./modTax.bas",
                     "/p/Billing/modTax.bas", "modTax.bas"},
        RelativeCase{"PosixBeside", kPosix, "/p/Billing", "/p/Billing/../Shared//Tools.bas",
                     "/p/Shared/Tools.bas", "../Shared/Tools.bas"},
        RelativeCase{"PosixAboveTheRoot", kPosix, "/p", "/../../x.bas", "/x.bas", "../x.bas"},
        RelativeCase{"PosixRelativeKeepsLeadingDots", kPosix, "/p", "../../x.bas",
                     "../../x.bas", "../../x.bas"},
        RelativeCase{"PosixCaseCounts", kPosix, "/p/Billing", "/p/billing/A.bas",
                     "/p/billing/A.bas", "../billing/A.bas"},
        RelativeCase{"PosixTheFolderItself", kPosix, "/p/B/", "/p/B", "/p/B", "."},
        RelativeCase{"WindowsAccentedFolders", kWindows,
                     "C:\\Users\\José\\Año 2003\\Facturación\\",
                     "C:\\Users\\José\\Año 2003\\Facturación\\..\\Común\\Útil.bas",
                     "C:\\Users\\José\\Año 2003\\Común\\Útil.bas", "../Común/Útil.bas"},
        RelativeCase{"WindowsCaseAndSeparatorsDoNotCount", kWindows, "c:/VB/billing",
                     "C:\\vb\\Billing\\Forms\\frmInvoice.frm", "C:\\vb\\Billing\\Forms\\frmInvoice.frm",
                     "Forms/frmInvoice.frm"},
        RelativeCase{"WindowsAnotherDrive", kWindows, "C:\\VB\\Billing", "D:\\Lib\\.\\A.bas",
                     "D:\\Lib\\A.bas", "D:/Lib/A.bas"},
        RelativeCase{"WindowsShare", kWindows, "\\\\srv\\vb\\Billing",
                     "\\\\srv\\vb\\Shared\\A.bas", "\\\\srv\\vb\\Shared\\A.bas",
                     "../Shared/A.bas"},
        RelativeCase{"WindowsAnotherShare", kWindows, "\\\\srv\\vb\\Billing",
                     "\\\\srv\\lib\\A.bas", "\\\\srv\\lib\\A.bas", "//srv/lib/A.bas"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under Windows, a device name is refused bare, with an extension, or with spaces before its dot.
// A colon, which would name a stream, is refused, and so is a trailing dot or space, which Windows
// would cut from the name. The POSIX style accepts every one of these.
TEST(ReservedNames, WindowsRefusesDevicesStreamsAndNamesItWouldCut) {
  for (const char* name :
       {"CON", "con", "NUL.bas", "Aux.frm", "PRN", "COM1", "com9.bas", "LPT1", "lpt3.txt",
        "CON .bas", "A.bas:x", "A.bas::$DATA", "A.bas.", "A.bas ", "Tools."}) {
    EXPECT_TRUE(IsReservedName(name, kWindows)) << name;
    EXPECT_FALSE(IsReservedName(name, kPosix)) << name;
  }
  // A device name must fill the whole stem: "Console", "CONX" and "NULL" are ordinary names, and
  // so are COM0 and COM10, since only the digits 1 to 9 follow COM. "." and ".." are left to other
  // checks.
  for (const char* name : {"Console.bas", "CONX", "COM0", "COM10.bas", "LPT", "NULL.bas",
                           "modTax.bas", ".", "..", ".hidden", "A b.bas", "Año 2003.bas"}) {
    EXPECT_FALSE(IsReservedName(name, kWindows)) << name;
  }
}

// A narrow path as read from a file or folder, and the UTF-16 form WidenPath should give.
struct WideCase {
  const char* name;
  std::string path;
  std::u16string wide;
};

void PrintTo(const WideCase& wideCase, std::ostream* out) { *out << wideCase.name; }

class WidePaths : public ::testing::TestWithParam<WideCase> {};

// Each name between separators is read as UTF-8 when the whole name decodes. Otherwise every byte
// of that name is read as Windows-1252, so one path can mix both. A cut sequence, an overlong form
// and an encoded surrogate all fall back byte by byte, as the expected values show.
TEST_P(WidePaths, EachNameIsUtf8OrWindows1252) {
  EXPECT_EQ(WidenPath(GetParam().path), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WidePaths,
    ::testing::Values(WideCase{"Ascii", "C:\\p/A.bas", u"C:\\p/A.bas"},
                      WideCase{"Utf8", "C:\\Users\\Jos\xC3\xA9\\A\xC3\xB1o 2003",
                               u"C:\\Users\\Jos\u00E9\\A\u00F1o 2003"},
                      WideCase{"BeyondTheBasicPlane", "\xF0\x9F\x93\x81\\a", u"\U0001F4C1\\a"},
                      // An entry of a project file beside a UTF-8 folder: each name alone.
                      WideCase{"Windows1252Name", "C:\\Jos\xC3\xA9\\R\xE9sum\xE9.bas",
                               u"C:\\Jos\u00E9\\R\u00E9sum\u00E9.bas"},
                      WideCase{"Windows1252High", "\x80\x8A\x9F.bas", u"\u20AC\u0160\u0178.bas"},
                      WideCase{"CutUtf8IsWindows1252", "\xC3", u"\u00C3"},
                      WideCase{"OverlongIsWindows1252", "\xC0\xAF", u"\u00C0\u00AF"},
                      WideCase{"SurrogateIsWindows1252", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"}),
    [](const auto& info) { return std::string(info.param.name); });

// Widening and then narrowing gives back each UTF-8 path unchanged. A lone surrogate, which UTF-8
// cannot hold, narrows to the three bytes shown between "a" and "b".
TEST(WidePaths, NarrowingGivesBackTheUtf8) {
  for (const char* path : {"C:\\Users\\Jos\xC3\xA9\\A\xC3\xB1o 2003", "\xF0\x9F\x93\x81\\a", "x"}) {
    EXPECT_EQ(NarrowPath(WidenPath(path)), path);
  }
  EXPECT_EQ(NarrowPath(u"a\xD800"
                       u"b"),
            "a\xEF\xBF\xBD"
            "b");
}

// A drive path gains the "\\\\?\\" prefix, and a share's leading "\\\\" becomes "\\\\?\\UNC\\". A
// path already in long form comes back unchanged, so applying LongPathForm twice does no harm.
TEST(WidePaths, LongFormKeepsDrivesAndSharesWhole) {
  EXPECT_EQ(LongPathForm(u"C:\\p\\A.bas"), u"\\\\?\\C:\\p\\A.bas");
  EXPECT_EQ(LongPathForm(u"\\\\srv\\vb\\A.bas"), u"\\\\?\\UNC\\srv\\vb\\A.bas");
  EXPECT_EQ(LongPathForm(u"\\\\?\\C:\\p"), u"\\\\?\\C:\\p");
}

}  // namespace
}  // namespace tallowmere
