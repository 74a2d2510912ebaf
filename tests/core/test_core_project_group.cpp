// Project groups and context projects as the file system holds them: the
// projects a group lists, and the module files of other projects whose lines
// count as uses, each once and never the project's own.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "core/files/file_system.h"
#include "core/files/folder_handle.h"
#include "core/project/context_projects.h"
#include "core/project/group_file.h"
#include "core/project_run/modules_root.h"
#include "support/links.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::WriteFile;

struct GroupTextCase {
  const char* name;
  std::string text;
  std::vector<std::string> entries;
};

class GroupText : public ::testing::TestWithParam<GroupTextCase> {};

TEST_P(GroupText, GivesTheProjectsInTheFilesOrder) {
  EXPECT_EQ(GroupEntries(GetParam().text), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GroupText,
    ::testing::Values(
        GroupTextCase{"AsTheIdeWritesIt",
                      Crlf({"VBGROUP 5.0", "StartupProject=App\\App.vbp",
                            "Project=..\\Lib\\Lib.vbp"}),
                      {"App\\App.vbp", "..\\Lib\\Lib.vbp"}},
        GroupTextCase{"LineFeedsAloneAndKeysInOtherCase",
                      "VBGROUP 5.0\nproject=B.vbp\nSTARTUPPROJECT=A.vbp",
                      {"B.vbp", "A.vbp"}},
        GroupTextCase{"BlanksAroundAndOtherKeysLeftOut",
                      Crlf({"VBGROUP 5.0", "  Project = Lib.vbp ", "Package=Setup.vbp",
                            "Project=", "ProjectFile=X.vbp"}),
                      {"Lib.vbp"}},
        GroupTextCase{"NoProjectAtAll", "VBGROUP 5.0\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class ProjectGroupFiles : public ::testing::Test {
 protected:
  // Suite/Suite.vbg lists App (CR LF) and Server (LF alone); both list
  // Shared/modCommon.bas, two folders above the projects' own.
  void SetUp() override {
    WriteFile(temp / "Work/Suite/App/App.vbp",
              Crlf({"Type=Exe", "Module=modMain; modMain.bas",
                    "Module=modCommon; ..\\..\\Shared\\modCommon.bas"}));
    WriteFile(temp / "Work/Suite/App/modMain.bas", Crlf({"Attribute VB_Name = \"modMain\""}));
    WriteFile(temp / "Work/Suite/Server/Server.vbp",
              "Type=Exe\nModule=modServer; modServer.bas\n"
              "Module=modCommon; ..\\..\\shared\\MODCOMMON.BAS\nForm=frmLog.frm\n");
    WriteFile(temp / "Work/Suite/Server/modServer.bas", Crlf({"Attribute VB_Name = \"modServer\""}));
    WriteFile(temp / "Work/Suite/Server/frmLog.frm", Crlf({"VERSION 5.00"}));
    WriteFile(temp / "Work/Shared/modCommon.bas", Crlf({"Attribute VB_Name = \"modCommon\""}));
  }
  std::string Canonical(const std::string& relative) const {
    return CanonicalPath(temp / relative);
  }

  testing::TempFolder temp;
};

TEST_F(ProjectGroupFiles, AGroupGivesItsProjectsOnceEachFoundInAnyCase) {
  WriteFile(temp / "Work/Suite/Suite.vbg",
            Crlf({"VBGROUP 5.0", "StartupProject=APP\\app.VBP", "Project=Server\\Server.vbp",
                  "Project=App\\App.vbp"}));
  const ProjectGroup group = ReadProjectGroup(temp / "Work/Suite/Suite.vbg");
  ASSERT_EQ(group.projects.size(), 2u);
  EXPECT_EQ(CanonicalPath(group.projects[0]), Canonical("Work/Suite/App/App.vbp"));
  EXPECT_EQ(CanonicalPath(group.projects[1]), Canonical("Work/Suite/Server/Server.vbp"));
  EXPECT_TRUE(group.messages.empty());
}

TEST_F(ProjectGroupFiles, AMissingProjectOrGroupIsNamed) {
  WriteFile(temp / "Work/Suite/Suite.vbg",
            "VBGROUP 5.0\nProject=App\\App.vbp\nProject=Gone\\Gone.vbp\n");
  const ProjectGroup group = ReadProjectGroup(temp / "Work/Suite/Suite.vbg");
  ASSERT_EQ(group.projects.size(), 1u);
  ASSERT_EQ(group.messages.size(), 1u);
  EXPECT_NE(group.messages[0].find("project not found: Gone\\Gone.vbp"), std::string::npos);

  const ProjectGroup none = ReadProjectGroup(temp / "Work/None.vbg");
  EXPECT_TRUE(none.projects.empty());
  ASSERT_EQ(none.messages.size(), 1u);
  EXPECT_NE(none.messages[0].find("cannot read the project group"), std::string::npos);
}

// The shared module is listed by both projects in two spellings; App's own
// modules, named by another path to the same files, are left out.
TEST_F(ProjectGroupFiles, EachModuleOnceAndNeverTheProjectsOwn) {
  const std::vector<std::string> paths = {temp / "Work/Suite/App/App.vbp",
                                          temp / "Work/Suite/Server/Server.vbp"};
  const ContextModules all = ResolveContext(paths);
  EXPECT_EQ(all.modules,
            (std::vector<std::string>{Canonical("Work/Suite/App/modMain.bas"),
                                      Canonical("Work/Shared/modCommon.bas"),
                                      Canonical("Work/Suite/Server/modServer.bas"),
                                      Canonical("Work/Suite/Server/frmLog.frm")}));
  EXPECT_TRUE(all.messages.empty());

  const std::vector<std::string> own = {temp / "Work/Suite/App/modMain.bas",
                                        temp / "Work/Suite/App/../../Shared/modCommon.bas"};
  const std::vector<std::string> others = {Canonical("Work/Suite/Server/modServer.bas"),
                                           Canonical("Work/Suite/Server/frmLog.frm")};
  EXPECT_EQ(ResolveContext(paths, own).modules, others);
  EXPECT_EQ(ModulesBesides(all.modules, own), others);
}

// A group and a folder stand for their projects: the same modules as the
// projects themselves.
TEST_F(ProjectGroupFiles, AGroupAndAFolderGiveTheModulesOfTheirProjects) {
  WriteFile(temp / "Work/Suite/Suite.vbg", "VBGROUP 5.0\nProject=server\\server.vbp\n");
  const std::vector<std::string> server = {temp / "Work/Suite/Server/Server.vbp"};
  const std::vector<std::string> group = {temp / "Work/Suite/Suite.vbg"};
  EXPECT_EQ(ResolveContext(group).modules, ResolveContext(server).modules);
  const std::vector<std::string> folder = {temp / "Work"};
  const std::vector<std::string> both = {temp / "Work/Suite/App/App.vbp",
                                         temp / "Work/Suite/Server/Server.vbp"};
  EXPECT_EQ(ResolveContext(folder).modules, ResolveContext(both).modules);
}

// A working copy holds copies of the project's own modules: counted, they
// would keep every Public declaration as used elsewhere.
TEST_F(ProjectGroupFiles, AFolderSearchPassesOverWorkingCopies) {
  WriteFile(temp / "Work/Suite/App/Clean_App/App.vbp", "Module=modMain; modMain.bas\n");
  WriteFile(temp / "Work/Suite/App/Clean_App/modMain.bas", "Sub Main()\n");
  WriteFile(temp / ("Work/Suite/App/Clean_App/" + std::string(kLockFileName)), "");
  const std::vector<std::string> folder = {temp / "Work/Suite/App"};
  EXPECT_EQ(ResolveContext(folder).modules,
            (std::vector<std::string>{Canonical("Work/Suite/App/modMain.bas"),
                                      Canonical("Work/Shared/modCommon.bas")}));
}

TEST_F(ProjectGroupFiles, WhatCannotBeReadIsNamedAndPassedOver) {
  WriteFile(temp / "Work/Broken/Broken.vbp", "Module=modGone; modGone.bas\n");
  const std::vector<std::string> paths = {temp / "Work/Missing/Missing.vbp",
                                          temp / "Work/Broken/Broken.vbp",
                                          temp / "Work/Suite/Server/Server.vbp"};
  const ContextModules context = ResolveContext(paths);
  EXPECT_EQ(context.modules.size(), 3u);
  ASSERT_EQ(context.messages.size(), 2u);
  EXPECT_NE(context.messages[0].find("Missing.vbp"), std::string::npos);
  EXPECT_NE(context.messages[1].find("modGone.bas"), std::string::npos);
  EXPECT_NE(context.messages[1].find("Broken.vbp"), std::string::npos);
}

// A group's reports name every file from the one folder that holds them all.
TEST_F(ProjectGroupFiles, TheFolderHoldingAGroupHoldsEveryProjectsRoot) {
  const std::string suite = temp / "Work/Suite/";
  const std::vector<std::string> inside = {suite, temp / "Work/Suite/App/",
                                           temp / "Work/Suite/Server/"};
  // Compared as places: Windows writes them with its own separator.
  EXPECT_TRUE(SamePlace(FolderHoldingAll(inside), suite));
  const std::vector<std::string> above = {suite, temp / "Work/Suite/App/", temp / "Work/"};
  EXPECT_TRUE(SamePlace(FolderHoldingAll(above), temp / "Work/"));
  const std::vector<std::string> beside = {suite, temp / "Work/Shared/"};
  EXPECT_TRUE(SamePlace(FolderHoldingAll(beside), temp / "Work/"));
  EXPECT_FALSE(SamePlace(FolderHoldingAll(beside), suite));
}

#ifndef _WIN32
// A pipe named like a project would wait for a writer forever, and a link
// back up the tree would lead the search round for ever: neither may hang.
TEST_F(ProjectGroupFiles, APipeAndALinkLoopNeitherHangNorCount) {
  ASSERT_EQ(::mkfifo((temp / "Work/Suite/Pipe.vbp").c_str(), 0600), 0);
  ASSERT_TRUE(testing::MakeFolderLink("..", temp / "Work/Suite/Server/Up"));
  ASSERT_TRUE(testing::MakeFolderLink("/", temp / "Work/Suite/Root"));
  const std::vector<std::string> folder = {temp / "Work"};
  const ContextModules context = ResolveContext(folder);
  EXPECT_EQ(context.modules.size(), 4u);
  ASSERT_EQ(context.messages.size(), 1u);
  EXPECT_NE(context.messages[0].find("Pipe.vbp"), std::string::npos);
  const std::vector<std::string> pipe = {temp / "Work/Suite/Pipe.vbp"};
  EXPECT_EQ(ResolveContext(pipe).messages.size(), 1u);
}
#endif

}  // namespace
}  // namespace tallowmere
