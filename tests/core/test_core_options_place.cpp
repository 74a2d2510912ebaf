// Where the options file is read and stored: beside the program while its
// folder takes writes, in the user's configuration folder otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "core/files/path_style.h"
#include "core/run/options_place.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

#ifdef _WIN32
constexpr const char* kBeside = "C:\\Tools\\Tallowmere\\UserData.txt";
constexpr const char* kUserFolder = "C:\\Users\\ann\\AppData\\Roaming\\Tallowmere";
constexpr const char* kUser = "C:\\Users\\ann\\AppData\\Roaming\\Tallowmere\\UserData.txt";
#else
constexpr const char* kBeside = "/opt/tallowmere/UserData.txt";
constexpr const char* kUserFolder = "/home/ann/.config/tallowmere";
constexpr const char* kUser = "/home/ann/.config/tallowmere/UserData.txt";
#endif

struct PlaceCase {
  const char* name;
  bool writable;
  std::set<std::string> present;
  const char* read;
  const char* written;
};

class OptionsPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(OptionsPlace, ReadsWhereItStoresWhenAFileIsThere) {
  const PlaceCase& c = GetParam();
  const OptionsPlaces places{kBeside, kUserFolder, c.writable};
  const auto exists = [&](const std::string& path) { return c.present.count(path) == 1; };
  EXPECT_EQ(places.ReadPlace(exists), c.read);
  EXPECT_EQ(places.WritePlace(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsPlace,
    ::testing::Values(
        PlaceCase{"PortableFirstStart", true, {}, kBeside, kBeside},
        PlaceCase{"Portable", true, {kBeside, kUser}, kBeside, kBeside},
        // A copy that used to be installed, now run from a folder of its own.
        PlaceCase{"PortableFindsTheUsersFile", true, {kUser}, kUser, kBeside},
        PlaceCase{"InstalledFirstStart", false, {}, kUser, kUser},
        PlaceCase{"Installed", false, {kUser}, kUser, kUser},
        // Options left beside a copy before it moved where it cannot write
        // serve once; from then on the user's own file wins, or every change
        // would be lost at the next start.
        PlaceCase{"InstalledWithOptionsBesideIt", false, {kBeside}, kBeside, kUser},
        PlaceCase{"InstalledAfterTheFirstSave", false, {kBeside, kUser}, kUser, kUser}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsPlace, WithoutAUserFolderTheOptionsStayBesideTheProgram) {
  const OptionsPlaces places{kBeside, "", false};
  EXPECT_EQ(places.WritePlace(), kBeside);
  EXPECT_EQ(places.ReadPlace([](const std::string&) { return false; }), kBeside);
}

struct FolderCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* folder;
};

class UserFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFolder, FollowsTheDesktopsRules) {
  const auto& environment = GetParam().environment;
  const std::string folder = UserOptionsFolder([&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(folder, GetParam().folder);
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolder,
    ::testing::Values(
        FolderCase{"AppData",
                   {{"APPDATA", "C:\\Users\\ann\\AppData\\Roaming"}},
                   "C:\\Users\\ann\\AppData\\Roaming\\Tallowmere"},
        FolderCase{"EmptyAppData", {{"APPDATA", ""}}, ""},
        FolderCase{"RelativeAppDataIsIgnored", {{"APPDATA", "Roaming"}}, ""},
        FolderCase{"Nothing", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolder,
    ::testing::Values(
        FolderCase{"XdgConfigHome",
                   {{"XDG_CONFIG_HOME", "/srv/config/"}, {"HOME", "/home/ann"}},
                   "/srv/config/tallowmere"},
        FolderCase{"Home", {{"HOME", "/home/ann"}}, "/home/ann/.config/tallowmere"},
        FolderCase{"EmptyXdgConfigHome",
                   {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/ann"}},
                   "/home/ann/.config/tallowmere"},
        FolderCase{"RelativeXdgConfigHomeIsIgnored",
                   {{"XDG_CONFIG_HOME", "config"}, {"HOME", "/home/ann"}},
                   "/home/ann/.config/tallowmere"},
        FolderCase{"Nothing", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

// A fresh account has no configuration folder yet: storing the options
// makes the user's folder and whatever is missing above it, and nothing for
// a file stored anywhere else.
TEST(PrepareOptionsFolder, MakesTheUserFolderAndWhatIsMissingAboveIt) {
  testing::TempFolder temp;
#ifdef _WIN32
  const char* variable = "APPDATA";
  const std::string parent = temp / "Users\\ann\\AppData\\Roaming";
#else
  const char* variable = "XDG_CONFIG_HOME";
  const std::string parent = temp / "home/ann/.config";
#endif
  const char* saved = std::getenv(variable);
  const std::string restore = saved == nullptr ? "" : saved;
  const auto set = [&](const std::string& value) {
#ifdef _WIN32
    _putenv_s(variable, value.c_str());
#else
    if (value.empty()) {
      unsetenv(variable);
    } else {
      setenv(variable, value.c_str(), 1);
    }
#endif
  };
  set(parent);
  const std::string folder = UserOptionsFolder([](const char* name) { return std::getenv(name); });
  PrepareOptionsFolder(temp / "UserData.txt");
  EXPECT_FALSE(testing::Exists(parent));
  PrepareOptionsFolder(folder + Separator() + kOptionsFileName);
  EXPECT_TRUE(testing::Exists(folder));
  set(restore);
}

}  // namespace
}  // namespace tallowmere
