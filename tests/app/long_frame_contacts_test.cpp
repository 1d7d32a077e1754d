// One long frame (a phone that stalls for a moment) against the same time in frames of
// 1/60 s: the same shots touch, or land clear, on levels whose rings turn fast at the start
// of their cycle. Each case is a shot that the stall used to turn into another outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"

namespace {

using nlohmann::json;

/// The outcome of a played session: the game flags, where every dot ended up, and the
/// game and sound events in their order (without their times).
json Outcome(const std::string& script) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                     ("quennel-long-frame-" + std::to_string(::getpid()));  // one per run
  std::filesystem::remove_all(dir);
  qe::Journal::Instance().Drain();
  qe::SetLogToStderr(false);
  std::ostringstream out;
  {
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 3;
    o.seedGiven = true;
    app::GameHost host(o);
    app::InstallGame(host);
    app::HeadlessDriver driver(host, out);
    std::istringstream lines(script + "\nstate\nevents\n");
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(driver.Execute(line)) << line;
  }
  qe::Journal::Instance().Drain();
  std::filesystem::remove_all(dir);
  std::istringstream printed(out.str());
  std::string stateLine, eventsLine;
  std::getline(printed, stateLine);
  std::getline(printed, eventsLine);
  const json state = json::parse(stateLine), events = json::parse(eventsLine);
  json r;
  r["isGameOver"] = state["game"]["isGameOver"];
  r["isSuccess"] = state["game"]["isSuccess"];
  auto place = [](const json& dot) {
    return json{std::lround(dot["x"].get<double>() * 1000), std::lround(dot["y"].get<double>() * 1000)};
  };
  for (const json& ring : state["rings"])
    for (const json& d : ring["dots"]) r["dots"].push_back(place(d));
  for (const json& f : state["flying"]) r["flying"].push_back(place(f));
  for (const json& e : events) {
    if (e["kind"] == "game") r["events"].push_back(e["name"]);
    if (e["kind"] == "sound") r["events"].push_back(e["clip"]);
  }
  return r;
}

TEST(LongFrameContactsTest, AStallGivesTheContactsOfTheSameTimeIn60HzFrames) {
  struct Case {
    int level;
    int framesBeforeTap;  ///< after `play`
    int framesInFlight;   ///< frames of 1/60 s between the tap and the stall
    int stallFrames;      ///< the stall's length in frames of 1/60 s (4: 67 ms, 20: 1/3 s)
  };
  const Case cases[] = {
      {96, 45, 5, 4},   {96, 57, 5, 6},   {96, 51, 5, 12},  {96, 45, 4, 20},
      {102, 3, 4, 4},   {102, 3, 2, 6},   {102, 3, 1, 12},  {102, 0, 5, 20},
      {1101, 0, 4, 4},  {1101, 0, 3, 6},  {1101, 0, 1, 12}, {1101, 0, 2, 20},
  };
  for (const Case& c : cases) {
    const std::string before =
        fmt::format("play {}\nframes {}\ntap\nframes {}\n", c.level, c.framesBeforeTap, c.framesInFlight);
    const std::string after = "\nwait 0.6";
    SCOPED_TRACE(before + fmt::format("stall of {} frames", c.stallFrames));
    const json sixty = Outcome(before + fmt::format("frames {}", c.stallFrames) + after);
    const json stalled = Outcome(before + fmt::format("frame {:.12f}", c.stallFrames / 60.0) + after);
    EXPECT_EQ(stalled, sixty);
  }
}

}  // namespace
