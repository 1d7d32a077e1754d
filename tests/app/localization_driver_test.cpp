// The driver's language commands against the whole game: switching language relabels
// the menus and windows, is remembered, and bad names are refused without stopping.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"

namespace {

using nlohmann::json;

class LocalizationDriver : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "quennel-l10n-driver";
  std::unique_ptr<app::GameHost> host;
  std::ostringstream out;
  std::unique_ptr<app::HeadlessDriver> driver;

  void SetUp() override {
    std::filesystem::remove_all(dir);
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    host = std::make_unique<app::GameHost>(o);
    app::InstallGame(*host);
    driver = std::make_unique<app::HeadlessDriver>(*host, out);
  }
  void TearDown() override {
    driver.reset();
    host.reset();
    std::filesystem::remove_all(dir);
  }
  json Run(const std::string& line) {
    out.str("");
    driver->Execute(line);
    const std::string s = out.str();
    return s.empty() ? json() : json::parse(s);
  }
};

TEST_F(LocalizationDriver, SwitchRelabelsTheMenusAndIsRemembered) {
  Run("wait 0.2");
  EXPECT_EQ(Run("find IntroCanvas/IntroMenu/Subtitle")["text"], "Dots & Rings");
  EXPECT_EQ(Run("state")["language"], "English");
  EXPECT_TRUE(Run("language french").is_null());  // case does not matter, as in the language menu
  Run("wait 0.1");
  EXPECT_EQ(Run("state")["language"], "French");
  EXPECT_EQ(Run("text BtnClose")["value"], "Fermer");
  EXPECT_EQ(Run("find IntroCanvas/IntroMenu/Subtitle")["text"], "Points et anneaux");
  Run("show UnlockWindow");  // a window's texts follow the language once it is shown
  Run("wait 0.1");
  EXPECT_EQ(Run("find WindowCanvas/UnlockWindow/MainUI/Window/Title")["text"], Run("text TitleUnlockNext")["value"]);
  EXPECT_EQ(Run("store")["userlanguage"], "French");
}

TEST_F(LocalizationDriver, BadNamesAndKeys) {
  EXPECT_TRUE(Run("language Klingon").contains("error"));
  EXPECT_TRUE(Run("language").contains("error"));
  const json missing = Run("text NoSuchKey");
  EXPECT_EQ(missing["key"], "NoSuchKey");
  EXPECT_TRUE(missing["value"].is_null());
  EXPECT_TRUE(Run("text btnclose")["value"].is_null());  // keys are case-sensitive
  EXPECT_EQ(Run("state")["language"], "English");
}

}  // namespace
