#pragma once
// Simulated platform completions. Phone SDKs answer on their own threads and the game
// hands the answers to the main thread; the desktop services answer later on the main
// thread through the engine's timed calls on real time, never from another thread.
#include <functional>
#include <memory>

namespace qe {

/// Seconds of real time that "a few frames" take at 60 frames per second.
inline constexpr double kFewFrames = 3.0 / 60.0;

/// Owned by a service: calls scheduled with its Watch() are dropped once the service is
/// gone, so a completion never reaches a destroyed object.
class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;
  std::weak_ptr<const char> Watch() const { return m_alive; }

 private:
  std::shared_ptr<const char> m_alive = std::make_shared<const char>('\0');
};

/// Runs `fn` on the main thread `realSeconds` of real time from now (within the frame
/// loop's timed calls), unless `guard` has expired by then. Without a current engine it
/// runs at once, with a warning, so nothing waits forever. A `fn` that holds no more
/// than a pointer and a number is kept without allocating.
void RunLater(double realSeconds, std::weak_ptr<const char> guard, std::function<void()> fn);

/// Real seconds since start on the current engine's clock (0 without an engine).
double EngineRealTime();

}  // namespace qe
