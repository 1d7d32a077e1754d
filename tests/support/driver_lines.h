#pragma once
// What every driver test does with a running host: run script lines through the
// headless driver and read back the JSON it printed.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/headless_driver.h"

namespace app_test {

struct DriverLines {
  std::ostringstream out;
  std::unique_ptr<app::HeadlessDriver> driver;

  /// Runs the lines (each must succeed); returns what they printed, one JSON value per line.
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) EXPECT_TRUE(driver->Execute(line)) << line << " -> " << out.str();
    std::vector<nlohmann::json> v;
    std::istringstream printed(out.str());
    for (std::string l; std::getline(printed, l);) v.push_back(nlohmann::json::parse(l));
    out.str("");
    return v;
  }
  /// One command that prints exactly one value.
  nlohmann::json One(const std::string& command) {
    auto v = Run(command);
    EXPECT_EQ(v.size(), 1u) << command;
    return v.empty() ? nlohmann::json() : v[0];
  }
  nlohmann::json State() { return One("state"); }
  static std::vector<nlohmann::json> OfKind(const nlohmann::json& events, const std::string& kind) {
    std::vector<nlohmann::json> v;
    for (const nlohmann::json& e : events)
      if (e["kind"] == kind) v.push_back(e);
    return v;
  }
};

}  // namespace app_test
