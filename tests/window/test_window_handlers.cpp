// The Options menu's error handlers: the choice is the model's, kept in a
// file of its own beside the options file, and a team's template is checked
// when chosen and again before each run.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "window/window_fixture.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGoodTemplate =
    "On Error GoTo Failed\n{code}\nExit {kind}\nFailed:\n    Report \"{module}\", \"{name}\"\n";
constexpr const char* kNoLabel = "On Error GoTo Failed\n{code}\nExit {kind}\n";

class WindowHandlers : public WindowFixture {
 protected:
  std::string HandlersFile() const { return ProgramFolder() + "/ErrorHandlers.txt"; }
  std::string TemplateFile() const { return ProgramFolder() + "/team.txt"; }

  static QAction* Item(MainWindow& window, const char* kind) {
    return Widget<QAction>(window, (std::string("mnuHandlers_") + kind).c_str());
  }
  // The example opened and the entire project chosen, ready to run.
  std::unique_ptr<MainWindow> ReadyWindow() {
    auto window = MakeWindowWithProject();
    ClickBox(*window, kEntireProject);
    return window;
  }
  std::string Working(const std::string& module) const {
    return testing::ReadFile(fs::path(*chosen).parent_path() / "Clean_Billing" / module);
  }
};

TEST_F(WindowHandlers, TheChoiceIsKeptBesideTheOptions) {
  auto window = MakeWindow();
  EXPECT_TRUE(Item(*window, "box")->isChecked());
  Item(*window, "reraise-in-classes")->trigger();
  EXPECT_EQ(window->Model().errorHandlers.kind, HandlerKind::kReraiseInClasses);
  window->close();
  EXPECT_EQ(testing::ReadFile(HandlersFile()), "reraise-in-classes\r\n\r\n");
  EXPECT_EQ(fs::file_size(UserDataFile()), 10u * 128u) << "the options file keeps its records";

  auto again = MakeWindow();
  EXPECT_EQ(again->Model().errorHandlers.kind, HandlerKind::kReraiseInClasses);
  EXPECT_TRUE(Item(*again, "reraise-in-classes")->isChecked());
  EXPECT_FALSE(Item(*again, "box")->isChecked());
  again->close();
  EXPECT_TRUE(messages.empty());
}

// A file edited by hand and saved as UTF-8 with a byte order mark: the mark
// is no part of the choice's name.
TEST_F(WindowHandlers, AHandEditedChoiceIsRead) {
  testing::WriteFile(HandlersFile(), "\xEF\xBB\xBFreraise\r\n\r\n");
  auto window = MakeWindow();
  EXPECT_EQ(window->Model().errorHandlers.kind, HandlerKind::kReraise);
  EXPECT_TRUE(Item(*window, "reraise")->isChecked());
}

TEST_F(WindowHandlers, NoChoiceLeavesNoFile) {
  MakeWindow()->close();
  EXPECT_TRUE(fs::exists(UserDataFile()));
  EXPECT_FALSE(fs::exists(HandlersFile()));
}

TEST_F(WindowHandlers, AMalformedTemplateIsRefusedWhenChosen) {
  testing::WriteFile(TemplateFile(), kNoLabel);
  auto window = MakeWindow();
  Item(*window, "reraise")->trigger();
  window->HandlerTemplateCommand(TemplateFile());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find(TemplateFile() + ":1: On Error GoTo Failed has no label"),
            std::string::npos)
      << messages[0].text;
  EXPECT_EQ(window->Model().errorHandlers.kind, HandlerKind::kReraise);
  EXPECT_TRUE(Item(*window, "reraise")->isChecked());
  EXPECT_FALSE(Item(*window, "template")->isChecked());
}

// The template is read again before each run: a fault made after it was
// chosen stops the run before it writes anything.
TEST_F(WindowHandlers, ATemplateIsReadAgainBeforeEachRun) {
  testing::WriteFile(TemplateFile(), kGoodTemplate);
  auto window = ReadyWindow();
  window->HandlerTemplateCommand(TemplateFile());
  EXPECT_TRUE(Item(*window, "template")->isChecked());
  window->RunCommand(true);
  EXPECT_NE(Working("modTax.bas").find("Failed:\r\n    Report \"modTax.bas\", \"TaxFor\"\r\n"),
            std::string::npos);

  const std::string before = Working("modTax.bas");
  testing::WriteFile(TemplateFile(), kNoLabel);
  window->RunCommand(true);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find(":1: On Error GoTo Failed has no label"), std::string::npos);
  EXPECT_NE(messages[0].text.find("Nothing was run"), std::string::npos);
  EXPECT_EQ(Working("modTax.bas"), before);
  window->close();
  EXPECT_EQ(testing::ReadFile(HandlersFile()), "template\r\n" + TemplateFile() + "\r\n");
}

}  // namespace
}  // namespace tallowmere
