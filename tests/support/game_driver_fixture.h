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

namespace app_test {

using nlohmann::json;

struct GameDriverFixture : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quennel-scenario-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<app::GameHost> host;
  std::ostringstream out;
  std::unique_ptr<app::HeadlessDriver> driver;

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
  /// Runs the lines; returns what they printed, one JSON value per line.
  std::vector<json> Run(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) EXPECT_TRUE(driver->Execute(line)) << line << "\n" << out.str();
    std::vector<json> v;
    std::istringstream printed(out.str());
    for (std::string l; std::getline(printed, l);) v.push_back(json::parse(l));
    out.str("");
    return v;
  }
  json One(const std::string& command) {
    auto v = Run(command);
    EXPECT_EQ(v.size(), 1u) << command;
    return v.empty() ? json() : v[0];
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
  static std::vector<json> OfKind(const json& events, const std::string& kind) {
    std::vector<json> v;
    for (const json& e : events)
      if (e["kind"] == kind) v.push_back(e);
    return v;
  }
};

}  // namespace app_test
