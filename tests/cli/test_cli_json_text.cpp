// The JSON report's text written by hand holds the bytes the JSON library
// writes for the same document: readers and the golden reports rely on them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/report_stream.h"
#include "cli/review_report.h"
#include "cli/sarif_report.h"
#include "core/base/display_text.h"
#include "core/project_run/project.h"
#include "core/stage_api/finding.h"

namespace tallowmere {
namespace {

using Json = nlohmann::ordered_json;

// Builds the quoted form by appending to an empty string, so the whole result, quotes included,
// can be compared with dump(), whose output also carries the surrounding quotes.
std::string Quoted(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

TEST(JsonText, StringsAreEscapedAsTheLibraryEscapesThem) {
  std::vector<std::string> texts = {"",
                                    "plain",
                                    "say \"hi\"",
                                    "C:\\Projects\\Ledger.vbp",
                                    "tab\there",
                                    "a\r\nb",
                                    "\x7F",
                                    "Pre\xC3\xA7o \xE2\x82\xAC",
                                    "\xF0\x9D\x84\x9E",
                                    "\xE2\x80\xA8"};
  // Adds each ASCII code from 0 to 0x7F followed by "x", so every control byte is checked with
  // text after it; std::string(1, c) keeps even a zero byte inside the string.
  for (int c = 0; c < 0x80; ++c) texts.push_back(std::string(1, static_cast<char>(c)) + "x");
  for (const std::string& text : texts) {
    // Streaming the library's dump shows the expected escaping when the comparison fails.
    EXPECT_EQ(Quoted(text), Json(text).dump()) << Json(text).dump();
    // JsonStringContent must give the same escapes without the quotes: substr(1, size - 2) drops
    // the first and last byte, so for "" the dump is just two quote bytes and the expected content
    // is empty.
    EXPECT_EQ(JsonStringContent(text), Json(text).dump().substr(1, Json(text).dump().size() - 2));
  }
}

class FindingObjects : public ::testing::TestWithParam<Finding> {};

TEST_P(FindingObjects, AreTheLibrarysDumpOfTheSameObject) {
  Project project;
  const Finding& f = GetParam();
  // The path gets a folder prefix with backslashes, so the "path" value differs from "module" and
  // holds characters that must come out escaped.
  project.SetModulePath(f.module, "..\\Shared\\" + f.module);
  // ordered_json keeps keys in the order written and dump() without indent is compact, so
  // FindingJson must match key order and spacing byte for byte; a working line of 0 or less
  // becomes null.
  const Json expected = {{"module", DisplayText(f.module)},
                         {"path", DisplayText(project.ModulePath(f.module))},
                         {"line", f.originalLine},
                         {"column", f.column},
                         {"working_line", f.workingLine > 0 ? Json(f.workingLine) : nullptr},
                         {"name", DisplayText(f.name)},
                         {"kind", f.kind},
                         {"verdict", f.verdict},
                         {"removed", f.removed}};
  EXPECT_EQ(FindingJson(project, f), expected.dump());
}

// Column is always 9 and kind "Dim"; the verdict follows removed, so a removed finding reads
// "unused" and a kept one "made private".
Finding Made(std::string module, std::string name, int line, int working, bool removed) {
  Finding f;
  f.module = std::move(module);
  f.name = std::move(name);
  f.kind = "Dim";
  f.verdict = removed ? "unused" : "made private";
  f.removed = removed;
  f.originalLine = line;
  f.column = 9;
  f.workingLine = working;
  return f;
}

// The cases cover a seven-digit line, zero line and working line, a quote inside a module name and
// brackets inside a name.
INSTANTIATE_TEST_SUITE_P(Findings, FindingObjects,
                         ::testing::Values(Made("Tools.bas", "sName", 12, 14, false),
                                           // The row is gone: null, not 0.
                                           Made("frmMain.frm", "i", 3, 0, true),
                                           // A Windows-1252 name and module shown as UTF-8.
                                           Made("Pre\xE7os.bas", "sPre\xE7o", 1200000, 1, true),
                                           Made("Odd\"Name.cls", "[Select]", 0, 0, false)));

// A SARIF result and what the log holds for it: the rule, the message and
// the place (no region without a line, no column without one).
struct SarifCase {
  Finding finding;
  // Each field after the finding holds the value the library-built result is expected to carry for
  // it.
  const char* ruleId;
  int ruleIndex;
  const char* level;
  const char* message;
  const char* uri;
};

// Prints only the finding's name, so gtest labels a case by it instead of dumping the struct's
// bytes.
void PrintTo(const SarifCase& c, std::ostream* out) { *out << c.finding.name; }

class SarifResults : public ::testing::TestWithParam<SarifCase> {};

// As the library writes the result object with dump(2), every line moved
// eight blanks right, as it stands in the log.
std::string LibraryResult(const SarifCase& c) {
  Json physical = {{"artifactLocation", {{"uri", c.uri}, {"uriBaseId", "PROJECTROOT"}}}};
  if (c.finding.originalLine > 0) {
    physical["region"] = {{"startLine", c.finding.originalLine}};
    if (c.finding.column > 0) physical["region"]["startColumn"] = c.finding.column;
  }
  const Json result = {{"ruleId", c.ruleId},
                       {"ruleIndex", c.ruleIndex},
                       {"level", c.level},
                       {"message", {{"text", c.message}}},
                       {"locations", Json::array({{{"physicalLocation", physical}}})}};
  // dump(2) starts at column 0, so the first line gets the eight blanks here and each later line
  // gets them after its newline; no trailing newline is added.
  std::string out = "        ";
  for (char ch : result.dump(2)) {
    out += ch;
    if (ch == '\n') out += "        ";
  }
  return out;
}

TEST_P(SarifResults, AreTheLibrarysDumpOfTheSameObject) {
  const SarifCase& c = GetParam();
  // The relative path's backslash, space and non-ASCII byte must reach the uri percent-encoded,
  // the byte first converted to its two-byte UTF-8 form, as the expected uri strings show.
  EXPECT_EQ(SarifResult("Shared\\Pre\xE7o " + c.finding.module, c.finding), LibraryResult(c));
}

Finding Located(std::string name, std::string kind, std::string verdict, bool removed, int line,
                int column) {
  Finding f = Made("Tools.bas", std::move(name), line, 0, removed);
  f.kind = std::move(kind);
  f.verdict = std::move(verdict);
  f.column = column;
  return f;
}

// Cases are named by index because the finding names hold quotes and non-ASCII bytes.
INSTANTIATE_TEST_SUITE_P(
    Results, SarifResults,
    ::testing::Values(
        SarifCase{Located("i", "Dim", "unused", false, 12, 9), "TM1001", 0, "warning",
                  "Dim 'i' is never used; the working copy marks it as a comment.",
                  "Shared%5CPre%C3%A7o%20Tools.bas"},
        SarifCase{Located("m_\"x\"", "Private", "unused", true, 3, 0), "TM1002", 1, "warning",
                  "Private 'm_\"x\"' is never used; the working copy leaves it out.",
                  "Shared%5CPre%C3%A7o%20Tools.bas"},
        SarifCase{Located("sPre\xE7o", "Public", "made private", false, 0, 0), "TM1004", 3, "note",
                  "Public 'sPre\xC3\xA7o' is used only in its own module; the working copy "
                  "makes it Private.",
                  "Shared%5CPre%C3%A7o%20Tools.bas"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace tallowmere
