#pragma once
// The headless driver: reads commands line by line, runs the game on a simulated
// clock (frames of 1/60 s) and answers with one JSON value per line.
#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "app/host/game_host.h"

namespace app {

class HeadlessDriver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  /// Longer command lines are refused (no command needs more).
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  HeadlessDriver(GameHost& host, std::ostream& out);
  /// Runs every line of `in` up to its end or `quit`; returns the exit code (0, or 2 when
  /// any command failed).
  int Run(std::istream& in);
  /// Runs one line; false when it failed.
  bool Execute(std::string_view line);
  bool quitRequested() const { return m_quit; }
  bool anyFailed() const { return m_failed; }

 private:
  void RegisterBuiltins();
  void Print(const nlohmann::json& j);
  void RunFrames(long long n);
  /// One frame of `seconds`; notes the game's own quit.
  void RunFrame(double seconds);
  /// One touch from `from` to `to` over `seconds` (whole frames).
  void Swipe(qe::Vec2 from, qe::Vec2 to, double seconds);

  GameHost& m_host;
  std::ostream& m_out;
  bool m_failed = false;
  bool m_quit = false;
};

}  // namespace app
