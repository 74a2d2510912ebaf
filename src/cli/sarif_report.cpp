#include "cli/sarif_report.h"

#include <array>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/display_text.h"
#include "cli/report_stream.h"
#include "cli/review_report.h"
#include "core/project_run/modules_root.h"
#include "core/files/path_style.h"
#include "core/project_run/project.h"
#include "core/project_run/run_result.h"

namespace tallowmere {
namespace {

using Json = nlohmann::ordered_json;

struct Rule {
  const char* id;
  const char* name;
  const char* shortText;
  const char* fullText;
  const char* level;
};

// One rule per kind of finding, in the order the stages run.
constexpr std::array<Rule, 5> kRules = {{
    {"TM1001", "UnusedDim", "Unused Dim declaration.",
     "A Dim declaration inside a procedure whose name no other line of the procedure uses. "
     "Tallowmere marks it as a comment or removes it.",
     "warning"},
    {"TM1002", "UnusedPrivate", "Unused Private declaration.",
     "A Private declaration (or a module-level Dim, which is Private) whose name no other line "
     "of its module uses. Tallowmere marks it, with the block it opens, as a comment or removes "
     "it.",
     "warning"},
    {"TM1003", "UnusedPublic", "Unused Public declaration.",
     "A Public declaration (Public, Global, Friend, or without a scope word where VB makes it "
     "Public) whose name no line of the project uses outside the declaration itself. Tallowmere marks it, with the block it opens, as a comment or removes "
     "it.",
     "warning"},
    {"TM1004", "PublicCanBePrivate", "Public declaration used only in its own module.",
     "A Public declaration (Public, Global, or without a scope word where VB makes it Public) "
     "whose name only its own module uses, so it can be Private. "
     "Tallowmere makes it Private.",
     "note"},
    {"TM1005", "LeftWithoutHandler", "Procedure left without an error handler.",
     "A procedure without an error handler of its own that uses the Err object, Erl or Error: it "
     "raises errors for its callers or reads the error they are handling, which an inserted handler "
     "would catch or clear. Tallowmere leaves it without one.",
     "note"},
}};

std::size_t RuleOf(const Finding& f) {
  if (f.NoHandler()) return 4;
  if (f.verdict != "unused") return 3;
  if (f.kind == "Dim") return 0;
  if (f.kind == "Private") return 1;
  return 2;
}

// A relative URI reference: each byte outside the unreserved characters
// and "/" written as %XX of its UTF-8 form.
std::string UriPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri;
  for (char ch : DisplayText(path)) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri.push_back(ch);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::string Message(const Finding& f) {
  // Appended rather than "'" + text: GCC 12 warns falsely of an overlap
  // where a literal is put in front of a temporary string.
  const std::string name = std::string("'").append(DisplayText(f.name)).append("'");
  if (f.NoHandler()) {
    return f.kind + " " + name +
           " raises or reads errors for its callers (Err, Erl, Error); the working copy adds no error "
           "handler to it.";
  }
  if (f.verdict != "unused") {
    return f.kind + " " + name +
           " is used only in its own module; the working copy makes it Private.";
  }
  return f.kind + " " + name + " is never used; the working copy " +
         (f.removed ? "leaves it out." : "marks it as a comment.");
}

constexpr std::string_view kInformationUrl = TALLOWMERE_INFORMATION_URL;

Json RulesJson() {
  Json rules = Json::array();
  for (const Rule& rule : kRules) {
    Json json = {{"id", rule.id},
                 {"name", rule.name},
                 {"shortDescription", {{"text", rule.shortText}}},
                 {"fullDescription", {{"text", rule.fullText}}},
                 {"defaultConfiguration", {{"level", rule.level}}}};
    if (!kInformationUrl.empty()) json["helpUri"] = kInformationUrl;
    rules.push_back(json);
  }
  return rules;
}

// The log with its results left out, as dump(2) writes it: "results" is an
// empty array, which dump writes "[]" on the line of its key. Texts in the
// log hold no line break of their own (dump escapes it), so the key's line
// is found by its indent: the run's members stand at six blanks.
constexpr std::string_view kEmptyResults = "\n      \"results\": []";
constexpr std::size_t kResultIndent = 8;

std::string Quoted(std::string_view text) {
  std::string quoted;
  AppendJsonString(quoted, text);
  return quoted;
}

using ResultWriter = std::function<void(const std::string& result)>;

// The log around its results, which results writes one at a time: paths
// are relative to the folder root.
void WriteSarifLog(ReportStream& out, const std::string& root,
                   const std::function<void(const ResultWriter&)>& results,
                   const std::string& version) {
  Json driver = {{"name", "Tallowmere"}, {"version", version}};
  if (!kInformationUrl.empty()) driver["informationUri"] = kInformationUrl;
  driver["rules"] = RulesJson();
  Json run = {{"tool", {{"driver", driver}}},
              {"originalUriBaseIds", {{"PROJECTROOT", {{"uri", "file://" + UriPath(root)}}}}},
              {"results", Json::array()},
              {"columnKind", "unicodeCodePoints"}};
  Json log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
              {"version", "2.1.0"},
              {"runs", Json::array({run})}};
  const std::string frame = log.dump(2);
  // Up to the results' "[", the results one at a time, then from their "]" on.
  const std::size_t open = frame.find(kEmptyResults) + kEmptyResults.size() - 1;
  out.Write(std::string_view(frame).substr(0, open));
  bool any = false;
  results([&](const std::string& result) {
    out.Write(any ? ",\n" : "\n");
    out.Write(result);
    any = true;
  });
  if (any) out.Write(std::string("\n").append(kResultIndent - 2, ' '));
  out.Write(std::string_view(frame).substr(open));
  out.Write("\n");
}

}  // namespace

// Written out line by line: with tens of thousands of findings, building a
// document object per result and dumping it cost a tenth of the whole run.
std::string SarifResult(const std::string& path, const Finding& f, const std::string& project) {
  const std::size_t rule = RuleOf(f);
  const bool region = f.originalLine > 0;
  const bool column = region && f.column > 0;
  const std::string id = Quoted(kRules[rule].id);
  const std::string level = Quoted(kRules[rule].level);
  const std::string message = Quoted(Message(f));
  const std::string uri = Quoted(UriPath(path));
  std::vector<std::pair<int, std::string>> lines = {
      {0, "{"},
      {1, "\"ruleId\": " + id + ","},
      {1, "\"ruleIndex\": " + std::to_string(rule) + ","},
      {1, "\"level\": " + level + ","},
      {1, "\"message\": {"},
      {2, "\"text\": " + message},
      {1, "},"},
      {1, "\"locations\": ["},
      {2, "{"},
      {3, "\"physicalLocation\": {"},
      {4, "\"artifactLocation\": {"},
      {5, "\"uri\": " + uri + ","},
      {5, "\"uriBaseId\": \"PROJECTROOT\""},
      {4, region ? "}," : "}"}};
  if (region) {
    lines.push_back({4, "\"region\": {"});
    lines.push_back({5, "\"startLine\": " + std::to_string(f.originalLine) + (column ? "," : "")});
    if (column) lines.push_back({5, "\"startColumn\": " + std::to_string(f.column)});
    lines.push_back({4, "}"});
  }
  if (project.empty()) {
    lines.insert(lines.end(), {{3, "}"}, {2, "}"}, {1, "]"}, {0, "}"}});
  } else {
    lines.insert(lines.end(), {{3, "}"},
                               {2, "}"},
                               {1, "],"},
                               {1, "\"properties\": {"},
                               {2, "\"project\": " + Quoted(DisplayText(project))},
                               {1, "}"},
                               {0, "}"}});
  }
  std::string out;
  for (const auto& [depth, text] : lines) {
    if (!out.empty()) out += '\n';
    out.append(kResultIndent + 2 * static_cast<std::size_t>(depth), ' ');
    out += text;
  }
  return out;
}

void WriteSarifGroupReport(ReportStream& out, const std::string& root,
                           std::span<const SarifProject> projects, const std::string& version) {
  WriteSarifLog(out, root, [&](const ResultWriter& write) {
    for (const SarifProject& entry : projects) {
      const Project& project = *entry.project;
      const std::string name = RelativePath(root, project.ProjectFilePath);
      for (const Finding* f : FindingsInOrder(project, *entry.result)) {
        if (f->Kept()) continue;
        const std::string path =
            RelativePath(root, project.ProjectFolder + project.ModulePath(f->module));
        write(SarifResult(path, *f, name));
      }
    }
  }, version);
}

void WriteSarifReport(ReportStream& out, const Project& project, const RunResult& result,
                      const std::string& version) {
  // Rooted where every module lies below, so that no uri climbs out of it
  // with "../", which code-scanning services cannot map into a repository.
  const ModulesRoot root = ModulesRootOf(project);
  WriteSarifLog(out, root.folder, [&](const ResultWriter& write) {
    for (const Finding* f : FindingsInOrder(project, result)) {
      if (!f->Kept()) write(SarifResult(PathFromRoot(project, root, f->module), *f));
    }
  }, version);
}

}  // namespace tallowmere
