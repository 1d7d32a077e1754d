/*
 * Checks the headless driver's text commands and the parsing helpers beneath it. The fixture
 * builds a host on a temporary data folder and a driver that writes to a string stream; tests feed
 * commands through Run or Execute, then read the answers back as one JSON value per line. Failures
 * are remembered by the driver across calls and surface as Run's return value, 2 instead of 0. The
 * last two tests need no host and call the option and command-line parsers directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/host/command_line.h"
#include "app/host/game_host.h"
#include "app/host/headless_driver.h"
#include "app/host/host_options.h"
#include "engine/store/active_store.h"

namespace {

struct DriverFixture : ::testing::Test {
  // Built from the seed and the test name, so tests in one run do not share a folder. The name can
  // repeat in a later run, which is why SetUp also deletes it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quennel-driver-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<app::GameHost> host;
  std::ostringstream out;
  std::unique_ptr<app::HeadlessDriver> driver;

  void SetUp() override {
    std::filesystem::remove_all(dir);
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    host = std::make_unique<app::GameHost>(o);
    driver = std::make_unique<app::HeadlessDriver>(*host, out);
  }
  void TearDown() override {
    // The driver was built on a reference to the host, so it goes first; the folder is removed
    // only once the host is gone.
    driver.reset();
    host.reset();
    std::filesystem::remove_all(dir);
  }
  // Drains the output: each call returns only what was printed since the previous one. A line that
  // is not valid JSON makes parse throw and fails the test.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> v;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) v.push_back(nlohmann::json::parse(l));
    out.str("");
    return v;
  }
};

TEST_F(DriverFixture, WaitAdvancesWholeFramesAndStatePrintsClock) {
  // One second advances 60 frames, and three more make 63.
  std::istringstream in("wait 1\nstate\nframes 3\nstate\n");
  EXPECT_EQ(driver->Run(in), 0);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["frame"], 60);
  EXPECT_NEAR(lines[0]["time"].get<double>(), 1.0, 1.0 / 60);
  EXPECT_EQ(lines[1]["frame"], 63);
}

TEST_F(DriverFixture, FrameRunsOneFrameOfTheGivenLength) {
  // The clock adds up the given lengths: 0.25 + 0.3333 = 0.5833 after two frames.
  std::istringstream in("frame 0.25\nstate\nframe 0.3333\nstate\n");
  EXPECT_EQ(driver->Run(in), 0);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_NEAR(lines[0]["time"].get<double>(), 0.25, 1e-3);  // state rounds to the millisecond
  EXPECT_EQ(lines[1]["frame"], 2);
  EXPECT_NEAR(lines[1]["time"].get<double>(), 0.5833, 1e-3);
}

TEST_F(DriverFixture, BadInputIsReportedAndTheRunGoesOn) {
  // Some entries sit just past a limit: a frame of 0.34 is refused here, while 0.3333 is accepted
  // in the test above.
  const char* bad[] = {"nonsense", "wait", "wait abc", "wait -1", "wait nan", "wait 1e999", "frames 1.5",
                       "frames 99999999999999999999", "tap 1", "tap x y", "key f13", "find", "click", "\xff\xfe\xfd",
                       "frame", "frame 0.34", "frame -0.01", "frame inf", "frame 1 2",
                       "swipe 1 2 3 4", "swipe 1 2 3 4 -1", "swipe a b c d 1", "swipe 1 2 3 4 61"};
  for (const char* line : bad) {
    EXPECT_FALSE(driver->Execute(line)) << line;
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << line;
    EXPECT_TRUE(lines[0].contains("error")) << line;
  }
  // Blank and comment-only lines succeed and print nothing that counts as an error.
  EXPECT_TRUE(driver->Execute("   # only a comment"));
  EXPECT_TRUE(driver->Execute(""));
  // This input is valid by itself; the 2 comes from the Execute calls above on the same driver.
  std::istringstream in("state\n");
  EXPECT_EQ(driver->Run(in), 2);  // an earlier command failed
}

TEST_F(DriverFixture, StoreListsKeysAndQuitSavesThem) {
  qe::ActiveStore().SetInt("LastPlayed", 7);
  // Spaces, a slash and quotes in the key must survive the JSON output unchanged.
  qe::ActiveStore().SetString("name with spaces/and \"quotes\"", "v");
  std::istringstream in("store\nquit\nstate\n");
  EXPECT_EQ(driver->Run(in), 0);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);  // nothing runs after quit
  EXPECT_EQ(lines[0]["LastPlayed"], 7);
  EXPECT_EQ(lines[0]["name with spaces/and \"quotes\""], "v");
  // Reads the file through a second store while the host is still alive, so the value must have
  // been saved by quit and not by the host's destruction.
  qe::KvStore reopened;
  reopened.Open(host->store().FilePath());
  EXPECT_EQ(reopened.GetInt("LastPlayed"), 7);
}

TEST_F(DriverFixture, QuitAfterAFailedCommandStillExitsTwo) {
  std::istringstream in("state\nnonsense\nquit\nstate\n");
  EXPECT_EQ(driver->Run(in), 2);
  EXPECT_EQ(Lines().size(), 2u);  // the state and the error; nothing after quit
}

TEST(HostOptionsTest, HelpAndBadOptions) {
  std::string error;
  auto help = app::ParseHostOptions({"--help"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
  EXPECT_TRUE(app::ParseHostOptions({"--headless", "-h"}, error)->help);
  const std::string usage = app::HostUsage();
  for (const char* option : {"--headless", "--script", "--data-dir", "--seed", "--screen", "--device-language", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_FALSE(app::ParseHostOptions({"--bogus"}, error));
  EXPECT_EQ(error, "unknown option --bogus");
  // An empty folder is an error, not the default folder in disguise.
  for (const char* option : {"--data-dir", "--content-dir"}) {
    // Cleared so that a message left by the previous pass cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(app::ParseHostOptions({"--headless", option, ""}, error)) << option;
    // rfind from position 0 matches only at the start, so the message must begin with the option's
    // name.
    EXPECT_EQ(error.rfind(option, 0), 0u) << error;
  }
  EXPECT_EQ(app::ParseHostOptions({"--data-dir", "/tmp/q"}, error)->dataDir, "/tmp/q");
}

TEST(CommandLineTest, SplitAndNumbers) {
  EXPECT_EQ(app::SplitCommand("  tap  10\t20 # where"), (std::vector<std::string>{"tap", "10", "20"}));
  EXPECT_TRUE(app::SplitCommand("# nothing").empty());
  EXPECT_EQ(app::ParseNumber("2.5", 0, 10), 2.5);
  // The result is tested for being empty, not for being zero: trailing text rejects the whole
  // word.
  EXPECT_FALSE(app::ParseNumber("2.5x", 0, 10));
  EXPECT_FALSE(app::ParseNumber("inf", 0, 1e300));
  EXPECT_FALSE(app::ParseInteger("-3", 0, 10));
}

}  // namespace
