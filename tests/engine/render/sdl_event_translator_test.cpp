/*
 * Feeds hand-built SDL events through one translator and checks the window events that come out.
 * Small builders fill in just the fields each kind of event needs, and the fixture's runner
 * translates a list in order against a fixed viewport. The translator carries state between
 * events, namely which fingers are down and whether the window is minimised, so the expected
 * output depends on the order of the list as well as on each event.
 */
#include "engine/render/sdl_event_translator.h"

#include <gtest/gtest.h>

namespace qe {
namespace {

// A high-DPI window: 100 x 200 points drawn with 200 x 400 pixels.
constexpr SdlViewport kViewport{100, 200, 200, 400};

// Motion and button data are separate members of the SDL_Event union, so the type decides which
// one is filled; the button argument is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
// unlike the mouse's whole points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// The event's size fields stay zero, so a resize can get its size only from the viewport.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  // The output is new on each call but the translator is not, so a second call in the same test
  // continues from the state the first one left.
  std::vector<WindowEvent> Run(std::initializer_list<SDL_Event> events) {
    std::vector<WindowEvent> out;
    for (const SDL_Event& e : events) translator.Translate(e, kViewport, out);
    return out;
  }
  SdlEventTranslator translator;
};

TEST_F(SdlEventTranslatorTest, MouseBecomesPointerZeroInDrawablePixelsFromTheBottom) {
  // There are two pixels per point, and a mouse position stands for the centre of its point. So
  // (10, 20) gives x = 10.5 * 2 = 21 and y = (200 - 20.5) * 2 = 359.
  const auto out = Run({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 0, 199), Mouse(SDL_MOUSEBUTTONUP, 99, 0)});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, WindowEvent::PointerDown);
  EXPECT_EQ(out[0].pointerId, 0);
  EXPECT_FLOAT_EQ(out[0].x, 21.0f);
  EXPECT_FLOAT_EQ(out[0].y, 359.0f);
  EXPECT_EQ(out[1].kind, WindowEvent::PointerMove);
  EXPECT_FLOAT_EQ(out[1].y, 1.0f);  // the bottom row of points is at the bottom
  EXPECT_EQ(out[2].kind, WindowEvent::PointerUp);
  EXPECT_FLOAT_EQ(out[2].x, 199.0f);
  EXPECT_FLOAT_EQ(out[2].y, 399.0f);
}

TEST_F(SdlEventTranslatorTest, TouchCopiesOfMouseAndOtherButtonsAreDropped) {
  // SDL also sends mouse events made from touches, marked with SDL_TOUCH_MOUSEID; passing them on
  // would report one touch as two pointers.
  const auto out = Run({Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID),
                        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(out.empty());
}

TEST_F(SdlEventTranslatorTest, FingersTakeTheLowestFreePointerFromOne) {
  // Fractions scale straight to the drawable with no half-point shift: 0.25 gives x = 0.25 * 200 =
  // 50 and y = (1 - 0.25) * 400 = 300. Finger 100 lifts while 200 still holds pointer 2, so finger
  // 300 gets pointer 1.
  const auto out = Run({Finger(SDL_FINGERDOWN, 100, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 200, 0.5f, 1.0f),
                        Finger(SDL_FINGERMOTION, 100, 0.5f, 0.5f), Finger(SDL_FINGERUP, 100, 0.5f, 0.5f),
                        Finger(SDL_FINGERDOWN, 300, 0, 0)});
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].pointerId, 1);
  EXPECT_FLOAT_EQ(out[0].x, 50.0f);
  EXPECT_FLOAT_EQ(out[0].y, 300.0f);
  EXPECT_EQ(out[1].pointerId, 2);
  EXPECT_FLOAT_EQ(out[1].y, 0.0f);
  EXPECT_EQ(out[2].kind, WindowEvent::PointerMove);
  EXPECT_EQ(out[2].pointerId, 1);
  EXPECT_EQ(out[3].kind, WindowEvent::PointerUp);
  EXPECT_EQ(out[3].pointerId, 1);
  EXPECT_EQ(out[4].pointerId, 1);  // freed and reused
  EXPECT_EQ(translator.ActiveTouches(), 2u);
}

TEST_F(SdlEventTranslatorTest, KeysAreNamedAndRepeatsDropped) {
  struct Case {
    SDL_Keycode sym;
    const char* name;
  };
  const Case cases[] = {{SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_SPACE, "space"}, {SDLK_LEFT, "left"},
                        {SDLK_RIGHT, "right"},   {SDLK_UP, "up"},          {SDLK_DOWN, "down"},   {SDLK_F11, "f11"},
                        {SDLK_RETURN, "enter"},  {SDLK_KP_ENTER, "enter"}, {SDLK_q, "q"},         {SDLK_7, "7"}};
  for (const Case& c : cases) {
    const auto out = Run({Key(SDL_KEYDOWN, c.sym)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, WindowEvent::KeyDown);
    EXPECT_EQ(out[0].key, c.name);
    EXPECT_FALSE(out[0].alt);
  }
  // Enter went down in the loop above and was never released, yet the first press here still
  // counts: the repeat flag decides what is dropped, not a memory of held keys.
  const auto out = Run({Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1),
                        Key(SDL_KEYUP, SDLK_RETURN)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].alt);
  EXPECT_EQ(out[1].kind, WindowEvent::KeyUp);
}

TEST_F(SdlEventTranslatorTest, MinimiseAndRestoreAreReportedOncePerChange) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Six events give four results: the first restore finds the window not minimised, and hiding it
  // when already minimised changes nothing.
  const auto out = Run({Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN),
                        Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_SIZE_CHANGED), quit});
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].kind, WindowEvent::Minimized);
  EXPECT_EQ(out[1].kind, WindowEvent::Restored);
  EXPECT_EQ(out[2].kind, WindowEvent::Resized);
  EXPECT_FLOAT_EQ(out[2].x, 200.0f);  // the drawable size, not the window's
  EXPECT_FLOAT_EQ(out[2].y, 400.0f);
  EXPECT_EQ(out[3].kind, WindowEvent::Quit);
  EXPECT_FALSE(translator.Minimized());
}

TEST_F(SdlEventTranslatorTest, FocusChangesAreReported) {
  // The loss comes first, with no gain before it, and must still be reported.
  const auto out = Run({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, WindowEvent::FocusLost);
  EXPECT_EQ(out[1].kind, WindowEvent::FocusGained);
}

}  // namespace
}  // namespace qe
