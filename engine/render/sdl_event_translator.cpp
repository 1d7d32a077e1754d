/*
 * Turns SDL events into window events appended to the caller's list; an event with no counterpart
 * adds nothing. Mouse and finger positions both end up in drawable pixels with y up, though they
 * start in different units. Two things are remembered between calls: the ids of the fingers that
 * are down, and whether the window is minimised. Events must therefore pass through one translator
 * in the order they arrive.
 */
#include "engine/render/sdl_event_translator.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace qe {

namespace {

WindowEvent Pointer(WindowEvent::Kind kind, float x, float y, int id) {
  WindowEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.pointerId = id;
  return e;
}

/// Mouse positions are window points; the event lands at the centre of the point.
void MouseToPixels(int x, int y, const SdlViewport& v, float& px, float& py) {
  // Drawable pixels per window point, above 1 on high-DPI displays; a window size of zero falls
  // back to 1 to avoid dividing by it.
  const float sx = v.windowWidth > 0 ? static_cast<float>(v.drawableWidth) / v.windowWidth : 1.0f;
  const float sy = v.windowHeight > 0 ? static_cast<float>(v.drawableHeight) / v.windowHeight : 1.0f;
  px = (x + 0.5f) * sx;
  // SDL counts y downwards, so it is flipped here. With a 100-point window on a 200-pixel
  // drawable, y 0 gives 200 - 0.5 * 2 = 199.
  py = v.drawableHeight - (y + 0.5f) * sy;
}

}  // namespace

std::string SdlEventTranslator::KeyName(SDL_Keycode key, SDL_Scancode scancode) {
  if (scancode == SDL_SCANCODE_AC_BACK) return "escape";  // the phone's back button
  switch (key) {
    case SDLK_ESCAPE: return "escape";
    case SDLK_AC_BACK: return "escape";
    case SDLK_SPACE: return "space";
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    default: break;
  }
  // SDL's keycodes for letters and digits equal their ASCII values, so the cast yields the
  // character itself.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>(key));
  if (key >= SDLK_F1 && key <= SDLK_F12) return fmt::format("f{}", key - SDLK_F1 + 1);
  // Other keys go by SDL's own name in lower case. A key without one gives an empty string, which
  // Translate drops.
  std::string name = SDL_GetKeyName(key);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes of a non-ASCII name could be.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

int SdlEventTranslator::PointerFor(SDL_TouchID touch, SDL_FingerID finger) {
  for (const Finger& f : m_fingers) {
    if (f.touch == touch && f.finger == finger) return f.pointerId;
  }
  // Ids start at 1 because the mouse uses 0. The lowest free one is taken: with 1 and 3 in use, a
  // new finger gets 2.
  int id = 1;
  while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.pointerId == id; })) ++id;
  m_fingers.push_back({touch, finger, id});
  return id;
}

void SdlEventTranslator::Release(SDL_TouchID touch, SDL_FingerID finger) {
  std::erase_if(m_fingers, [&](const Finger& f) { return f.touch == touch && f.finger == finger; });
}

void SdlEventTranslator::Translate(const SDL_Event& event, const SdlViewport& viewport, std::vector<WindowEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back({WindowEvent::Quit});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them are dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      float x, y;
      MouseToPixels(event.button.x, event.button.y, viewport, x, y);
      out.push_back(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::PointerDown : WindowEvent::PointerUp, x, y, 0));
      return;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      float x, y;
      MouseToPixels(event.motion.x, event.motion.y, viewport, x, y);
      out.push_back(Pointer(WindowEvent::PointerMove, x, y, 0));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      // Finger positions are normalised to the window, y down.
      const float x = f.x * viewport.drawableWidth;
      // A finger a quarter of the way down an 800-pixel drawable has f.y 0.25 and lands at y 600.
      const float y = (1.0f - f.y) * viewport.drawableHeight;
      if (event.type == SDL_FINGERDOWN) {
        out.push_back(Pointer(WindowEvent::PointerDown, x, y, PointerFor(f.touchId, f.fingerId)));
      } else if (event.type == SDL_FINGERMOTION) {
        out.push_back(Pointer(WindowEvent::PointerMove, x, y, PointerFor(f.touchId, f.fingerId)));
      } else {
        // The id is looked up before Release, so the up event carries the same id as its down
        // event; afterwards the id is free for another finger.
        out.push_back(Pointer(WindowEvent::PointerUp, x, y, PointerFor(f.touchId, f.fingerId)));
        Release(f.touchId, f.fingerId);
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return;  // held keys report one press
      WindowEvent e;
      e.kind = event.type == SDL_KEYDOWN ? WindowEvent::KeyDown : WindowEvent::KeyUp;
      e.key = KeyName(event.key.keysym.sym, event.key.keysym.scancode);
      e.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (e.key.empty()) return;
      out.push_back(std::move(e));
      return;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      // Going to the background can also raise a window event for the same change; the flag lets
      // only the first one through.
      if (!m_minimized) {
        m_minimized = true;
        out.push_back({WindowEvent::Minimized});
      }
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      if (m_minimized) {
        m_minimized = false;
        out.push_back({WindowEvent::Restored});
      }
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        // A hidden window counts as minimised, so SHOWN below has to undo it.
        case SDL_WINDOWEVENT_HIDDEN:
          if (!m_minimized) {
            m_minimized = true;
            out.push_back({WindowEvent::Minimized});
          }
          return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          // Maximising or showing a window that was not minimised reports nothing here.
          if (m_minimized) {
            m_minimized = false;
            out.push_back({WindowEvent::Restored});
          }
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.push_back({WindowEvent::FocusLost});
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back({WindowEvent::FocusGained});
          return;
        // x and y carry the new size in drawable pixels. It comes from the viewport, as the
        // event's own numbers are in window points, so the caller must pass a viewport already
        // updated for the resize.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          WindowEvent e;
          e.kind = WindowEvent::Resized;
          e.x = static_cast<float>(viewport.drawableWidth);
          e.y = static_cast<float>(viewport.drawableHeight);
          out.push_back(e);
          return;
        }
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace qe
