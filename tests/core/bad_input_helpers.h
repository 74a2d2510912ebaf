#pragma once

// What the bad-input tests share: the boxes the user is shown, word for
// word, and a small real-looking project to spoil.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/run/cleaning_run.h"
#include "core/run/open_project.h"
#include "support/box_log.h"
#include "support/temp_folder.h"

namespace tallowmere::testing_bad_input {

using testing::BoxLog;
using testing::Crlf;
using testing::ReadFile;
using testing::Shown;
using testing::WriteFile;

// The procedure error box of a failure in procedure, with the line that
// names the file or folder it concerns ("File: PATH"), when it names one.
inline Shown ErrorBox(int number, const std::string& description, const std::string& procedure,
                      const std::string& about = "") {
  return {"Error " + std::to_string(number) + " (" + description + ") in procedure\r\n(" +
              procedure + ") of (frmTallowmere)." + (about.empty() ? "" : "\r\n" + about),
          MessageIcon::kCritical, "Tallowmere"};
}

inline Shown Information(const std::string& text) {
  return {text, MessageIcon::kInformation, "Tallowmere"};
}

// The one message of a run whose Public analysis judged nothing because of
// the missing modules named ("A.bas" or "A.bas and B.cls").
inline Shown NotJudged(const std::string& names, bool several = false) {
  return {"Public declarations were not judged: " + names + (several ? " are" : " is") +
              " missing and may use them (ignore missing modules to judge without " +
              (several ? "them" : "it") +
              ": --ignore-missing, or Options > Ignore Missing Modules)",
          MessageIcon::kCritical, "Tallowmere"};
}

// The boxes every enabled stage shows for a module it cannot read or write.
inline std::vector<Shown> StageBoxes(int number, const std::string& description,
                                     const std::vector<std::string>& procedures,
                                     const std::string& about = "") {
  std::vector<Shown> boxes;
  for (const auto& procedure : procedures)
    boxes.push_back(ErrorBox(number, description, procedure, about));
  return boxes;
}

// A project folder Billing with a standard module that has some of
// everything the stages change, and whatever else a test adds.
class SpoiltProject : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Folder("Billing.vbw"), Crlf("Billing = 0, 0, 0, 0, C\n"));
    WriteFile(Folder("modTax.bas"), kTaxModule);
    w.ApplyFirstStartDefaults();
    w.SetCheck(kEntireProject, 1);
  }

  std::string Folder(const std::string& name = "") const { return temp / ("Billing/" + name); }
  std::string Working(const std::string& name = "") const {
    return temp / ("Billing/Clean_Billing/" + name);
  }
  // Writes the project file listing modTax.bas and the module lines given.
  std::string Project(const std::string& lines = "") {
    WriteFile(Folder("Billing.vbp"),
              Crlf("Type=Exe\nModule=modTax; modTax.bas\n" + lines + "Name=\"Billing\"\n"));
    return Folder("Billing.vbp");
  }
  void OpenAndRun(const std::string& project) {
    OpenProject(w, project);
    ASSERT_TRUE(w.RunButtonEnabled()) << "the project did not open";
    ComDetectUnusedDeclarations_Click(w);
  }
  // Every file under the project's folder, outside the working folder.
  std::map<std::string, std::string> UserFiles() const {
    return testing::SnapshotTree(temp / "Billing", "Clean_");
  }

  // What a run with the first-start options (kCheckPublic as given) makes of the
  // module name in a sound project of these modules (file name, text).
  using Modules = std::vector<std::pair<std::string, std::string>>;
  static std::string ReferenceText(const Modules& modules, const std::string& name,
                                   bool checkPublic = true);

  static inline const std::string kTaxModule = Crlf(
      "Attribute VB_Name = \"modTax\"\n"
      "Option Explicit\n"
      "\n"
      "Private Const RATE As Double = 0.23, SPARE_RATE = 0.06\n"
      "Public Function Gross(ByVal net As Currency) As Currency\n"
      "    Dim unused As Long, factor As Double\n"
      "    factor = 1 + RATE\n"
      "    Gross = net * factor ' rounded later\n"
      "End Function\n");

  testing::TempFolder temp;
  BoxLog view;
  FrmTallowmere w{view};
};

inline std::string SpoiltProject::ReferenceText(const Modules& modules, const std::string& name,
                                                bool checkPublic) {
  testing::TempFolder scratch;
  std::string lines = "Type=Exe\n";
  for (const auto& [file, text] : modules) {
    WriteFile(scratch / ("Billing/" + file), text);
    lines += "Module=M; " + file + "\n";
  }
  WriteFile(scratch / "Billing/Billing.vbp", Crlf(lines));
  SilentFrontEnd silent;
  FrmTallowmere clean(silent);
  clean.ApplyFirstStartDefaults();
  clean.SetCheck(kEntireProject, 1);
  clean.SetCheck(kCheckPublic, checkPublic ? 1 : 0);
  OpenProject(clean, scratch / "Billing/Billing.vbp");
  ComDetectUnusedDeclarations_Click(clean);
  EXPECT_TRUE(clean.Errors().empty());
  return ReadFile(scratch / ("Billing/Clean_Billing/" + name));
}

}  // namespace tallowmere::testing_bad_input
