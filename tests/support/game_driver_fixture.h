#pragma once
// A host with the game installed on a fresh store, and a driver to play it with.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "tests/support/driver_lines.h"

namespace app_test {

using nlohmann::json;

struct GameDriverFixture : ::testing::Test, DriverLines {
  using DriverLines::Run;  // not ::testing::Test::Run
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quennel-scenario-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<app::GameHost> host;

  void SetUp() override {
    qe::Journal::Instance().Drain();  // nothing from an earlier host in this process
    qe::SetLogToStderr(false);        // console lines are `log` events here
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
    qe::Journal::Instance().Drain();
    std::filesystem::remove_all(dir);
  }
  /// Runs one line that may fail; returns what it printed (null when nothing).
  json Try(const std::string& line) {
    out.str("");
    driver->Execute(line);
    const std::string printed = out.str();
    out.str("");
    return printed.empty() ? json() : json::parse(printed);
  }
  /// The warnings and errors among the console lines.
  static std::vector<json> Problems(const json& events) {
    std::vector<json> v;
    for (const json& e : events)
      if (e["kind"] == "log" && e["level"] != "info") v.push_back(e);
    return v;
  }
};

}  // namespace app_test
