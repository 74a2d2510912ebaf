#pragma once

// What the window's tests share: one application object, a program folder of
// their own (for UserData.txt and the help file), a copy of the example
// project, and desktop hooks that answer every box and dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "window/main_window.h"

// Fontconfig keeps a cache it never frees; a sanitized run should not
// count that against the window.
extern "C" __attribute__((used)) inline const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

namespace tallowmere {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "tallowmere-window-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down among the other static objects at exit
  // crashes, and the process ends right after anyway.
  static QApplication* app = new QApplication(argc, argv);
  // Each test closes its own windows; the application lives on.
  QApplication::setQuitOnLastWindowClosed(false);
  return *app;
}

struct ShownMessage {
  std::string text;
  MessageIcon icon;
  std::string title;
};

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(programFolder.isValid());
    ASSERT_TRUE(projectFolder.isValid());
  }

  std::string ProgramFolder() const { return programFolder.path().toStdString(); }
  std::string UserDataFile() const { return ProgramFolder() + "/UserData.txt"; }

  // A fresh copy of the example project; gives its project file's path.
  std::string CopyExample(const char* copy = "first") {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(TALLOWMERE_SOURCE_DIR) / "examples";
    const fs::path target = fs::path(projectFolder.path().toStdString()) / copy;
    for (const char* folder : {"Billing", "Shared"}) {
      for (const auto& entry : fs::directory_iterator(examples / folder)) {
        if (!entry.is_regular_file()) continue;  // an old working folder stays behind
        fs::create_directories(target / folder);
        fs::copy_file(entry.path(), target / folder / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
      }
    }
    return (target / "Billing" / "Billing.vbp").string();
  }

  std::unique_ptr<MainWindow> MakeWindow() {
    DesktopHooks hooks;
    hooks.message = [this](const std::string& text, MessageIcon icon, const std::string& title) {
      messages.push_back({text, icon, title});
    };
    hooks.chooser = [this] { return chosen; };
    hooks.confirm = [this](const std::string& text) { return confirm ? confirm(text) : true; };
    hooks.helpViewer = {[] { return true; },
                        [this](const std::string& path) -> std::optional<std::string> {
                          viewed.push_back(path);
                          return std::nullopt;
                        }};
    hooks.unattended = unattended;
    auto window = std::make_unique<MainWindow>(ProgramFolder(), hooks);
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }

  // A window with the example project opened through the Open button.
  std::unique_ptr<MainWindow> MakeWindowWithProject() {
    chosen = CopyExample();
    auto window = MakeWindow();
    QTest::mouseClick(Widget<QWidget>(*window, "ComOpenVBP"), Qt::LeftButton);
    EXPECT_EQ(window->Model().ListModules().Count(), 5);
    return window;
  }

  // Widgets by their names, for the tests' tables too.
 public:
  // Lets the model's throttle pass the next chance to process events.
  static void PassTheThrottle() { QTest::qWait(40); }

  template <class T>
  static T* Widget(MainWindow& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static QCheckBox* Box(MainWindow& window, int index) {
    return Widget<QCheckBox>(window, ("Check" + std::to_string(index)).c_str());
  }

  // A click on a box's square, where a user clicks.
  static void ClickBox(MainWindow& window, int index) {
    QCheckBox* box = Box(window, index);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  static void ClickRow(MainWindow& window, int row) {
    auto* list = Widget<QListWidget>(window, "ListModules");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    QCoreApplication::processEvents();  // as the event loop goes on after a click
  }

  // How far in from the left of a label's inside its text begins as drawn,
  // in device pixels; -1 when it draws no text. A text cut by the label's
  // width begins right at the edge.
  static int InkFromLeft(QLabel& label) {
    const QImage image = label.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect inside = label.contentsRect();
    const int left = qRound(inside.left() * ratio);
    for (int x = left; x < qRound((inside.right() + 1) * ratio); ++x) {
      for (int y = qRound(inside.top() * ratio); y < qRound((inside.bottom() + 1) * ratio); ++y) {
        if (qGray(image.pixel(x, y)) < 128) return x - left;
      }
    }
    return -1;
  }

  // The boxes as the window shows them: 0, 1, or 2 for partially checked.
  static std::vector<int> Shown(MainWindow& window) {
    std::vector<int> values;
    for (int i = 0; i < kCheckCount; ++i) {
      const Qt::CheckState state = Box(window, i)->checkState();
      values.push_back(state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2);
    }
    return values;
  }
  static std::vector<bool> Enabled(MainWindow& window) {
    std::vector<bool> enabled;
    for (int i = 0; i < kCheckCount; ++i) enabled.push_back(Box(window, i)->isEnabled());
    return enabled;
  }

  // The desktop's side of the window, answered by the tests.
 protected:
  QTemporaryDir programFolder;
  QTemporaryDir projectFolder;
  std::vector<ShownMessage> messages;
  std::optional<std::string> chosen;
  std::vector<std::string> viewed;
  std::FILE* unattended = nullptr;  // boxes go here when set, as in a script
  std::function<bool(const std::string&)> confirm;  // the answer to a question; yes when unset
};

}  // namespace tallowmere
