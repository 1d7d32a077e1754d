/*
 * Turns touches, pointer presses and arrow keys into shared direction and touch events. Each
 * frame, the selected touch reader runs first, then the plain press check, then the arrow keys.
 * Directions go through one helper, which raises the general touch event before the specific one.
 * The swipe reader measures against a threshold computed once from the screen height when the
 * manager wakes, so a later resize does not change it.
 */
#include "framework/services/input_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/device_info.h"
#include "engine/platform/platform_services.h"
#include "framework/core/debugger.h"

namespace LumoraEngine {

namespace {
qe::InputSystem* Input() {
  qe::Engine* e = qe::Engine::CurrentOrNull();
  return e ? e->GetSystem<qe::InputSystem>() : nullptr;
}

// The fixed portrait size keeps the swipe threshold above zero when there is no input system.
qe::Vec2 ScreenSize() {
  if (qe::InputSystem* input = Input()) return input->screenSize();
  return {1080, 1920};
}
}  // namespace

void InputManager::SetMobileInputType(MobileInput type) { Instance().mobileInput = type; }

void InputManager::Awake() {
  const int height = static_cast<int>(ScreenSize().y);
  // A fifth of the height in whole pixels: 1920 gives 384.
  dragDistance = static_cast<float>((height * 20) / 100);
}

void InputManager::_OnTouchScreen() {
  if (!OnTouchScreen.Empty()) OnTouchScreen.Invoke();
}

void InputManager::RaiseDirection(qe::Event<>& direction) {
  // Every direction is also a touch of the screen, raised first.
  _OnTouchScreen();
  // The block is tested after the touch event, so a touch handler that sets it also stops the
  // direction that would follow.
  if (!direction.Empty() && !BLOCK_INPUT) direction.Invoke();
}

void InputManager::_OnTouchLeft() { RaiseDirection(OnTouchLeft); }
void InputManager::_OnTouchRight() { RaiseDirection(OnTouchRight); }
void InputManager::_OnTouchUp() { RaiseDirection(OnTouchUp); }
void InputManager::_OnTouchDown() { RaiseDirection(OnTouchDown); }

void InputManager::Update() {
  if (BLOCK_INPUT) return;
  qe::InputSystem* input = Input();
  if (!input) return;
  // The selected reading of touches comes first; a press it turned into a direction
  // already counted as a touch of the screen, so it is not raised twice.
  const bool detected = mobileInput == MobileInput::SWIP ? SwipDetection() : TapDetection();
  if (!detected && input->GetMouseButtonDown(0)) _OnTouchScreen();
  // One arrow key is handled per frame, with left winning over right, up and down. This is
  // separate from touches, so a swipe and a key can both raise a direction in the same frame.
  if (input->GetKeyDown("left")) {
    _OnTouchLeft();
  } else if (input->GetKeyDown("right")) {
    _OnTouchRight();
  } else if (input->GetKeyDown("up")) {
    _OnTouchUp();
  } else if (input->GetKeyDown("down")) {
    _OnTouchDown();
  }
}

bool InputManager::SwipDetection() {
  qe::InputSystem* input = Input();
  const int count = input ? input->touchCount() : 0;
  for (int i = 0; i < count; ++i) {
    const qe::Touch touch = input->GetTouch(i);
    const qe::Vec3 p{touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
      case qe::TouchPhase::Began:
        firstTouch = p;
        lastTouch = p;
        break;
      case qe::TouchPhase::Moved:
        // Once the list is full, further points are dropped until a completed swipe clears it.
        if (touchPositions.size() < kMaxTouchPositions) touchPositions.push_back(p);
        break;
      case qe::TouchPhase::Ended: {
        lastTouch = p;
        const float dx = std::fabs(p.x - firstTouch.x);
        const float dy = std::fabs(p.y - firstTouch.y);
        // A drag that is too short leaves only the switch, so the loop still examines the
        // remaining touches.
        if (!(dx > dragDistance || dy > dragDistance)) break;
        touchPositions.clear();
        // The longer axis decides, and a tie counts as vertical. With a threshold of 384, a drag
        // from (100, 500) to (600, 700) gives dx 500 and dy 200, so it is a right swipe.
        if (dx > dy) {
          if (p.x > firstTouch.x) {
            Debugger::Log("Right Swipe");
            _OnTouchRight();
          } else {
            Debugger::Log("Left Swipe");
            _OnTouchLeft();
          }
        } else if (p.y > firstTouch.y) {  // screen y grows upwards
          _OnTouchUp();
        } else {
          Debugger::Log("Down Swipe");
          _OnTouchDown();
        }
        return true;  // the other touches of this frame are not examined
      }
      default: break;
    }
  }
  return false;
}

bool InputManager::TapDetection() {
  qe::InputSystem* input = Input();
  if (!input || input->touchCount() == 0) return false;
  const qe::Touch touch = input->GetTouch(0);
  // Acting only on the first frame of the touch keeps a held finger from repeating the direction.
  if (touch.phase != qe::TouchPhase::Began) return false;
  const bool landscapeLeft = qe::Platform::Device().Orientation() == qe::ScreenOrientation::LandscapeLeft;
  if (touch.position.x < input->screenSize().x / 2) {
    // The halves mean left and right in landscape-left, and down and up in every other
    // orientation. On a 1080 wide screen, x = 540 already belongs to the right half.
    landscapeLeft ? _OnTouchLeft() : _OnTouchDown();
  } else {
    landscapeLeft ? _OnTouchRight() : _OnTouchUp();
  }
  return true;
}

}  // namespace LumoraEngine
