// Mission store operations and the launch language.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/store/active_store.h"
#include "engine/store/kv_store.h"
#include "services/launch_language.h"
#include "services/mission_data.h"

namespace {

using Tamarow::Plus::LaunchLanguage;
using Tamarow::Plus::MissionData;

// The mission tests work on a KvStore that is never opened on a file. MissionData's calls name no
// store and work on the active one, so the fixture installs its own before each test and clears
// the pointer before that store is destroyed. The file test does the same by hand with a store on
// disk, while the language test passes in all its inputs and needs none.
struct StoreFixture : ::testing::Test {
  qe::KvStore store;
  void SetUp() override { qe::SetActiveStore(&store); }
  void TearDown() override { qe::SetActiveStore(nullptr); }
};

using MissionDataTest = StoreFixture;

TEST_F(MissionDataTest, BalancesOnlyGrowThroughSetNewBalanceAndCreditsDoNotWrap) {
  for (int i = 0; i < MissionData::kMissionCount; ++i) {
    EXPECT_EQ(MissionData::GetBalance(i), 0);
    EXPECT_EQ(MissionData::GetLevel(i), 0);
    EXPECT_EQ(MissionData::GetRewardLevel(i), 0);
  }
  MissionData::SetNewBalance(0, 12);
  // The lower 7 leaves the 12 in place, whereas SetBalance below writes its value outright.
  MissionData::SetNewBalance(0, 7);
  EXPECT_EQ(MissionData::GetBalance(0), 12);
  MissionData::CreditBalance(3, 1);
  MissionData::CreditBalance(3, 1);
  EXPECT_EQ(store.GetInt("missionNum3"), 2);
  // Starting from the largest int, a credit of 1 must leave the balance there, as signed overflow
  // is undefined.
  MissionData::SetBalance(5, INT_MAX);
  MissionData::CreditBalance(5, 1);
  EXPECT_EQ(MissionData::GetBalance(5), INT_MAX);
  MissionData::CreditLevel(2, 1);
  MissionData::CreditRewardLevel(2, 1);
  EXPECT_EQ(store.GetInt("missionLv2"), 1);
  EXPECT_EQ(store.GetInt("missionRLv2"), 1);
  EXPECT_EQ(MissionData::TargetsOf(2)[2], 30000);
  EXPECT_EQ(MissionData::TargetsOf(8)[4], 10000);
}

// Mission progress is saved as it is counted: a store file reopened without another
// save (as after a kill) holds every balance set, credited or raised.
TEST(MissionDataFileTest, BalancesAreOnDiskWhenTheStoreIsReopened) {
  // mkdtemp overwrites the six X's in place, so the template must end in them and be a writable
  // string; afterwards it holds the real folder name.
  std::string folder = (std::filesystem::temp_directory_path() / "quennel-missions-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(folder) / "store.sqlite3";
  {
    qe::KvStore store;
    ASSERT_TRUE(store.Open(file));
    qe::SetActiveStore(&store);
    MissionData::SetBalance(4, 77);
    MissionData::CreditBalance(1, 3);
    MissionData::CreditBalance(1, 2);
    MissionData::SetNewBalance(8, 9);
    qe::SetActiveStore(nullptr);
    store.Close();  // forgets whatever was not saved
  }
  qe::KvStore reopened;
  ASSERT_TRUE(reopened.Open(file));
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(reopened.GetInt("missionNum4", -1), 77);
  EXPECT_EQ(reopened.GetInt("missionNum1", -1), 5);
  EXPECT_EQ(reopened.GetInt("missionNum8", -1), 9);
  reopened.Close();
  std::filesystem::remove_all(folder);
}

TEST(LaunchLanguageTest, StoredChoiceThenDeviceThenEnglish) {
  // German is missing here, yet a stored "German" is still returned: only the device's language
  // falls back to English when not listed.
  const auto has = [](std::string_view n) { return n == "French" || n == "Chinese" || n == "ChineseTW" || n == "English"; };
  struct Case {
    const char* stored;
    const char* device;
    const char* expected;
  };
  for (Case c : {Case{"null", "French", "French"}, Case{"German", "French", "German"}, Case{"null", "Klingon", "English"},
                 Case{"null", "ChineseSimplified", "Chinese"}, Case{"null", "ChineseTraditional", "ChineseTW"},
                 Case{"null", "", "English"}}) {
    EXPECT_EQ(LaunchLanguage(c.stored, c.device, has), c.expected) << c.stored << " / " << c.device;
  }
}

}  // namespace
