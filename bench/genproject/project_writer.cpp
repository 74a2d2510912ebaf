/*
 * Writes a ProjectPlan to disk as a VB6 project. Each module's text from WriteModule goes to the
 * path its entry names, and forms also get their .frx data beside them. The .vbp project file and
 * the .vbw workspace file are then built from the plan alone. The line and byte totals cover
 * module text only.
 */
#include "project_writer.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "module_writer.h"

namespace tallowmere::gen {
namespace {

namespace fs = std::filesystem;

// Parent folders are made first, which entries in the Common sub-folder need. Binary mode keeps
// CRLF endings byte for byte, and a failed open or write throws.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Entries use backslashes; turning them into slashes lets std::filesystem see the folder on any
// platform, so Common\modX.bas becomes folder/Common/modX.bas.
fs::path EntryPath(const fs::path& folder, const std::string& entry) {
  std::string relative = entry;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return folder / relative;
}

// Builds CRLF lines: the two references named in the text, one line per module in plan order, then
// fixed settings. Forms are listed by entry alone, modules and classes as Name; entry. Startup
// names Sub Main, which modMain at index 0 holds.
std::string ProjectText(const ProjectPlan& plan) {
  std::string t = "Type=Exe\r\n";
  t += "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\..\\Windows\\System32\\"
       "stdole2.tlb#OLE Automation\r\n";
  t += "Reference=*\\G{2A75196C-D9EB-4129-B803-931327F72D5C}#2.8#0#C:\\Program Files\\Common "
       "Files\\System\\ado\\msado28.tlb#Microsoft ActiveX Data Objects 2.8 Library\r\n";
  for (const ModulePlan& m : plan.modules) {
    switch (m.kind) {
      case ModuleKind::kForm:
        t += "Form=" + m.entry + "\r\n";
        break;
      case ModuleKind::kStandard:
        t += "Module=" + m.name + "; " + m.entry + "\r\n";
        break;
      case ModuleKind::kClass:
        t += "Class=" + m.name + "; " + m.entry + "\r\n";
        break;
    }
  }
  t += "Startup=\"Sub Main\"\r\nHelpFile=\"\"\r\nTitle=\"" + plan.name + "\"\r\nExeName32=\"" +
       plan.name + ".exe\"\r\nCommand32=\"\"\r\nName=\"" + plan.name + "\"\r\n";
  t += "HelpContextID=\"0\"\r\nCompatibleMode=\"0\"\r\nMajorVer=1\r\nMinorVer=0\r\n"
       "RevisionVer=0\r\nAutoIncrementVer=0\r\nServerSupportFiles=0\r\n"
       "CompilationType=0\r\nOptimizationType=0\r\nFavorPentiumPro(tm)=0\r\n"
       "CodeViewDebugInfo=0\r\nNoAliasing=0\r\nBoundsCheck=0\r\nOverflowCheck=0\r\n"
       "FlPointCheck=0\r\nFDIVCheck=0\r\nUnroundedFP=0\r\nStartMode=0\r\nUnattended=0\r\n"
       "Retained=0\r\nThreadPerObject=0\r\nMaxNumberOfThreads=1\r\n";
  return t;
}

// Writes one line per module, in plan order; forms get a longer fixed value than modules and
// classes.
std::string WorkspaceText(const ProjectPlan& plan) {
  std::string t;
  for (const ModulePlan& m : plan.modules) {
    t += m.name +
         (m.kind == ModuleKind::kForm ? " = 110, 110, 800, 600, , 88, 88, 700, 500, C"
                                      : " = 22, 22, 700, 500, ") +
         "\r\n";
  }
  return t;
}

}  // namespace

ProjectStats WriteProject(const ProjectPlan& plan, const std::string& folderName) {
  const fs::path folder(folderName);
  fs::create_directories(folder);
  ProjectStats stats;
  for (int i = 0; i < static_cast<int>(plan.modules.size()); ++i) {
    const ModulePlan& m = plan.modules[static_cast<std::size_t>(i)];
    ModuleFiles files = WriteModule(plan, i);
    const fs::path path = EntryPath(folder, m.entry);
    WriteFile(path, files.text);
    if (m.kind == ModuleKind::kForm) {
      // path is const, so the extension is replaced on a copy, which keeps the form's folder and
      // stem.
      WriteFile(fs::path(path).replace_extension(".frx"), files.data);
    }
    // Counts by LF, so a last line without one is not counted.
    for (char c : files.text) stats.lines += c == '\n';
    stats.bytes += static_cast<long long>(files.text.size());
  }
  const fs::path project = folder / (plan.name + ".vbp");
  WriteFile(project, ProjectText(plan));
  WriteFile(folder / (plan.name + ".vbw"), WorkspaceText(plan));
  stats.projectFile = project.string();
  return stats;
}

}  // namespace tallowmere::gen
