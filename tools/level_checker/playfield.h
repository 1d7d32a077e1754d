#pragma once
// One game of the board, in process: an engine with the same systems and scene the game
// binary installs (input, graphics, physics, tweens, silent audio, BuildBoard), driven
// frame by frame at 60 frames a second. A checker run builds a fresh one per level and
// seed, so no state of an earlier game leaks into the next.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/gameplay/level.h"

namespace Tamarow::Quennel2_Velloran {
class Dot;
class GameManager;
}  // namespace Tamarow::Quennel2_Velloran

namespace qe {
class InputSystem;
}

namespace level_checker {

using Tamarow::Quennel2_Velloran::Level;

/// Length of one frame: the driver's and the phone's 60 frames a second.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

class Playfield {
 public:
  /// Builds the board scene; the level table holds `level` at its own number. Sound never
  /// changes play, so a checker's board runs without an audio system (loading the clips
  /// for every game would cost more than the game); a board that is to run every part of
  /// a frame, sound included, is given a device.
  explicit Playfield(const Level& level, std::unique_ptr<qe::AudioDevice> audio = nullptr);
  /// Watches the game already running in `engine` (a whole game host's), for tools that
  /// play the full game: `step` runs one frame of it; the level is the one on the board.
  Playfield(qe::Engine& engine, qe::InputSystem& input, std::function<void()> step);
  ~Playfield();
  Playfield(const Playfield&) = delete;
  Playfield& operator=(const Playfield&) = delete;

  /// Seeds the shared generator and raises the create-game event for the level.
  void Start(std::uint32_t seed);
  /// One frame; a pending tap begins in it and ends after it.
  void Step();
  /// A touch at the screen centre that begins in the next frame.
  void Tap();

  qe::Engine& engine() { return *m_engine; }
  /// True when there is a game to watch.
  bool HasGame() const { return m_game != nullptr; }
  Tamarow::Quennel2_Velloran::GameManager& game() const { return *m_game; }
  const Level& level() const { return m_level; }
  long long frame() const;
  double simulatedSeconds() const;

  bool won() const;
  bool lost() const;

  /// For each of the next `frames` frames, whether it runs a physics step.
  std::vector<bool> StepsAhead(int frames) const;
  /// World z-angle of ring k (1..4), degrees in [0, 360).
  float RingAngle(int ring) const;
  /// The transform of ring k.
  qe::Transform& RingTransform(int ring) const;
  /// Dots attached to ring k whose collider is on.
  std::vector<const Tamarow::Quennel2_Velloran::Dot*> RingDots(int ring) const;

 private:
  Level m_level;
  std::unique_ptr<qe::Engine> m_owned;
  qe::Engine* m_engine = nullptr;
  std::function<void()> m_step;  ///< set when the engine belongs to someone else
  qe::InputSystem* m_input = nullptr;
  Tamarow::Quennel2_Velloran::GameManager* m_game = nullptr;
  bool m_tapPending = false;
};

}  // namespace level_checker
