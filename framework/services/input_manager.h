#pragma once
// The framework's scene-wide input service: pointer presses, arrow keys and touches
// become five parameterless notifications (touch anywhere, left, right, up, down), with
// a switch that blocks them. Touches are read either as swipes (a drag longer than a
// fifth of the screen height, by its dominant axis) or as taps (left or right half).
//
//   InputManager::OnTouchLeft.Subscribe([] { MoveLeft(); });
//   InputManager::Instance();  // the manager must exist for anything to be raised
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "framework/core/singleton.h"

namespace LumoraEngine {

/// How touches are read: swipes (SWIP) or taps on either half (TAP).
enum class MobileInput { SWIP = 0, TAP = 1 };

class InputManager : public DesignPatterns::Singleton<InputManager> {
 public:
  using TouchLeft = qe::Event<>;
  using TouchRight = qe::Event<>;
  using TouchUp = qe::Event<>;
  using TouchDown = qe::Event<>;
  using TouchScreen = qe::Event<>;

  static inline TouchLeft OnTouchLeft;
  static inline TouchRight OnTouchRight;
  static inline TouchUp OnTouchUp;
  static inline TouchDown OnTouchDown;
  static inline TouchScreen OnTouchScreen;

  /// Kept for swipes; bounded, as nothing reads it.
  static constexpr std::size_t kMaxTouchPositions = 256;

  /// While true the frame step does nothing, and no direction is raised.
  bool BLOCK_INPUT = false;
  MobileInput mobileInput = MobileInput::TAP;
  qe::Vec3 firstTouch;
  qe::Vec3 lastTouch;
  float dragDistance = 0;  ///< pixels a touch must travel to be a swipe
  std::vector<qe::Vec3> touchPositions;

  static void SetMobileInputType(MobileInput type);
  /// Invoked by name from outside: unblocks and blocks the notifications.
  void OnGameStarted() { BLOCK_INPUT = false; }
  void OnGameEnded() { BLOCK_INPUT = true; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// Each returns whether it raised a direction this frame.
  bool SwipDetection();
  bool TapDetection();
  static void _OnTouchScreen();
  void _OnTouchLeft();
  void _OnTouchRight();
  void _OnTouchUp();
  void _OnTouchDown();
  void RaiseDirection(qe::Event<>& direction);
};

}  // namespace LumoraEngine
