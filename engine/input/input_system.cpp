#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace qe {

void InputSystem::PointerDown(int id, Vec2 p) { m_queue.push_back({RawEvent::Down, id, p, {}}); }
void InputSystem::PointerMove(int id, Vec2 p) { m_queue.push_back({RawEvent::Move, id, p, {}}); }
void InputSystem::PointerUp(int id, Vec2 p) { m_queue.push_back({RawEvent::Up, id, p, {}}); }
void InputSystem::KeyDown(const std::string& key) { m_queue.push_back({RawEvent::KeyDownEv, 0, {}, key}); }
void InputSystem::KeyUp(const std::string& key) { m_queue.push_back({RawEvent::KeyUpEv, 0, {}, key}); }

bool InputSystem::InPhysicsStep() const { return m_engine && m_engine->time().inFixedStep; }

void InputSystem::OnInput(Engine& engine) {
  m_engine = &engine;
  ++m_frame;
  if (m_fingers.capacity() < 10) {  // ten fingers, once, so that touches never grow the lists
    m_fingers.reserve(10);
    m_presses.reserve(10);
  }
  // Last frame's endings are over; what remains is held.
  std::erase_if(m_fingers, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (auto& f : m_fingers)
    if (f.touch.phase == TouchPhase::Began || f.touch.phase == TouchPhase::Moved) {
      // A touch that began in a frame without physics steps stays Began for the next step.
      if (f.touch.phase == TouchPhase::Began && !f.beganSeenByPhysics) continue;
      f.touch.phase = TouchPhase::Stationary;
    }
  m_mouseUp = false;
  if (m_mouseDown && m_mouseDownSeenByPhysics) m_mouseDown = false;
  m_keysDown.clear();
  m_keysUp.clear();

  std::vector<Vec2>& presses = m_presses;  // a member, so a tap allocates nothing
  presses.clear();
  for (auto& e : m_queue) {
    auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.touch.fingerId == e.id; });
    switch (e.kind) {
      case RawEvent::Down:
        if (it != m_fingers.end()) {
          // A finger that goes down twice before its end was seen: the new press wins.
          it->touch = Touch{e.id, e.pos, TouchPhase::Began};
          it->beganSeenByPhysics = false;
          it->endedPending = false;
        } else {
          m_fingers.push_back({Touch{e.id, e.pos, TouchPhase::Began}, false, false});
        }
        if (e.id == 0) {
          m_mouse = e.pos;
          m_mouseDown = true;
          m_mouseHeld = true;
          m_mouseDownSeenByPhysics = false;
          m_mouseDownFrame = m_frame;
        }
        presses.push_back(e.pos);
        break;
      case RawEvent::Move:
        if (it != m_fingers.end()) {
          it->touch.position = e.pos;
          if (it->touch.phase != TouchPhase::Began) it->touch.phase = TouchPhase::Moved;
        }
        if (e.id == 0) m_mouse = e.pos;
        break;
      case RawEvent::Up:
        if (it != m_fingers.end()) {
          it->touch.position = e.pos;
          // A touch must be seen as Began before it is seen as Ended.
          if (it->touch.phase == TouchPhase::Began) {
            it->endedPending = true;
          } else {
            it->touch.phase = TouchPhase::Ended;
          }
        }
        if (e.id == 0) {
          m_mouse = e.pos;
          m_mouseHeld = false;
          m_mouseUp = true;
        }
        break;
      case RawEvent::KeyDownEv:
        if (std::find(m_keysHeld.begin(), m_keysHeld.end(), e.key) == m_keysHeld.end()) {
          m_keysHeld.push_back(e.key);
          m_keysDown.push_back(e.key);
        }
        break;
      case RawEvent::KeyUpEv:
        std::erase(m_keysHeld, e.key);
        m_keysUp.push_back(e.key);
        break;
    }
  }
  m_queue.clear();
  if (m_pressHandler)
    for (Vec2 p : presses) m_pressHandler(p);
}

void InputSystem::OnPhysicsStep(Engine&, float) {
  // The step's FixedUpdates have run: a Began touch has now been seen by one step.
  for (auto& f : m_fingers) {
    if (f.touch.phase != TouchPhase::Began) continue;
    f.beganSeenByPhysics = true;
    if (f.endedPending) {
      f.touch.phase = TouchPhase::Ended;
      f.endedPending = false;
    }
  }
  if (m_mouseDown) m_mouseDownSeenByPhysics = true;
}

bool InputSystem::BeganVisible(const Finger& f) const {
  return InPhysicsStep() ? !f.beganSeenByPhysics : true;
}

int InputSystem::touchCount() const { return static_cast<int>(m_fingers.size()); }

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  Touch t = m_fingers[static_cast<std::size_t>(index)].touch;
  // A later physics step of the same frame sees the touch as held, not begun again.
  if (t.phase == TouchPhase::Began && !BeganVisible(m_fingers[static_cast<std::size_t>(index)]))
    t.phase = TouchPhase::Stationary;
  return t;
}

bool InputSystem::GetMouseButtonDown(int button) const {
  if (button != 0 || !m_mouseDown) return false;
  if (InPhysicsStep()) return !m_mouseDownSeenByPhysics;
  return m_mouseDownFrame == m_frame;
}

bool InputSystem::GetMouseButton(int button) const { return button == 0 && m_mouseHeld; }
bool InputSystem::GetMouseButtonUp(int button) const { return button == 0 && m_mouseUp; }

bool InputSystem::GetKeyDown(const std::string& key) const {
  return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}
bool InputSystem::GetKey(const std::string& key) const {
  return std::find(m_keysHeld.begin(), m_keysHeld.end(), key) != m_keysHeld.end();
}

}  // namespace qe
