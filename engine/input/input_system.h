#pragma once
// Touches, the primary pointer and keys, as game code polls them.
// Hosts feed raw pointer and key events (window events, driver taps); the frame's input
// phase turns them into this frame's touches. Presses go to the UI first (PressHandler),
// still in the input phase, before the physics steps of the frame.
//
// A touch that began is reported as Began to exactly one physics step: the frame's first,
// or the next frame's first when this frame has none. Update code sees it as Began during
// the frame it began in.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace qe {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  ///< pixels, origin bottom-left, y up
  TouchPhase phase = TouchPhase::Began;
};

class InputSystem : public EngineSystem {
 public:
  /// The UI hit test: called in the input phase with each new press; the handler
  /// decides what the press reaches (it never hides the touch from game code).
  using PressHandler = std::function<void(Vec2 position)>;

  // ---- Feeding (hosts and the driver)
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  void SetScreenSize(Vec2 size) { m_screen = size; }
  Vec2 screenSize() const { return m_screen; }
  void SetPressHandler(PressHandler h) { m_pressHandler = std::move(h); }
  /// Whether the device reports touches (phones) rather than a mouse (desktop).
  void SetTouchDevice(bool on) { m_touchDevice = on; }
  bool touchSupported() const { return m_touchDevice; }

  // ---- Polling (game code)
  int touchCount() const;
  Touch GetTouch(int index) const;
  /// The primary pointer (mouse button 0 / touch 0) went down this frame.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return m_mouse; }
  bool GetKeyDown(const std::string& key) const;
  bool GetKey(const std::string& key) const;

  // ---- Frame loop
  void OnInput(Engine& engine) override;
  void OnPhysicsStep(Engine& engine, float dt) override;

 private:
  struct RawEvent {
    enum Kind { Down, Move, Up, KeyDownEv, KeyUpEv } kind;
    int id;
    Vec2 pos;
    std::string key;
  };
  struct Finger {
    Touch touch;
    bool beganSeenByPhysics = false;
    bool endedPending = false;
  };
  bool InPhysicsStep() const;
  bool BeganVisible(const Finger& f) const;

  std::vector<RawEvent> m_queue;
  std::vector<Finger> m_fingers;
  std::vector<Vec2> m_presses;  ///< this frame's presses, kept between frames for its capacity
  std::vector<std::string> m_keysDown, m_keysHeld, m_keysUp;
  Vec2 m_mouse;
  Vec2 m_screen{1080, 1920};
  bool m_mouseDown = false, m_mouseHeld = false, m_mouseUp = false;
  bool m_mouseDownSeenByPhysics = false;
  long long m_frame = 0;
  long long m_mouseDownFrame = -1;
  bool m_touchDevice = false;
  PressHandler m_pressHandler;
  const Engine* m_engine = nullptr;
};

}  // namespace qe
