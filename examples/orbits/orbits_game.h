#pragma once
// The game around the star: planets on their orbits, a round timer, catches counted by
// taps while a planet passes the marker, the best round kept in the store, and texts in
// English and French.
#include <string_view>

#include "engine/core/component.h"

namespace qe {
class Engine;
class GameObject;
class UIText;
}  // namespace qe

namespace orbits {

/// The store key of the best round (catches).
inline constexpr std::string_view kBestKey = "orbits.best";
/// Seconds of one round.
inline constexpr float kRoundSeconds = 20;
/// A planet within this many degrees of the marker (straight up) is caught by a tap.
inline constexpr float kCatchDegrees = 14;

/// Moves its object along a circle around the star.
class Orbit : public qe::ComponentOf<Orbit> {
 public:
  float radius = 2;
  float degreesPerSecond = 60;
  float angle = 0;  ///< degrees, 90 is straight up
  int direction = 1;  ///< 1 anticlockwise, -1 clockwise
  void Update() override;
  /// How far the planet is from the marker, in degrees (0 to 180).
  float DistanceToMarker() const;
};

/// The rules: input, catches, the round timer, the best round and the language switch.
class OrbitsGame : public qe::ComponentOf<OrbitsGame> {
 public:
  int catches = 0;  ///< this round
  int rounds = 0;   ///< rounds finished since the start
  qe::UIText* bestLabel = nullptr;
  qe::GameObject* languageButton = nullptr;

  /// A tap: catches the planet nearest the marker when it is close enough.
  void Tap();
  /// Every planet turns the other way.
  void Reverse(int direction);
  /// English <-> French, remembered by the framework's language preference.
  void SwitchLanguage();
  /// The timer ran out: the round's result, the best round saved, the next round.
  void EndRound();
  int Best() const;

  void Start() override;
  /// A touch of the screen becomes a tap here, once the frame's input is read: a swipe
  /// (which the input manager also reports as a touch) or a press on a button is none.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ShowBest();
  bool m_touched = false;
};

/// Builds the planets, the marker, the canvas with its labels and buttons, and the game.
void BuildGame(qe::Engine& engine);

}  // namespace orbits
