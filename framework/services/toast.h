#pragma once
// A short message in a box on top of the screen for a few seconds, at one of nine
// places. There is no queue: a new message replaces the one shown, and each message's
// hide step runs at its own time, hiding whatever is shown then. A scene change hides
// the message. Every message shown is reported as a `toast` event.
//
//   Toast::MakeText("Saved");                           // 3 s, bottom centre
//   Toast::MakeText("Level up!", 5, Position::Center);
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/ui_immediate.h"
#include "framework/core/singleton.h"

namespace LumoraEngine {

enum class Position {
  TopLeft = 0,
  TopRight = 1,
  TopCenter = 2,
  BottomLeft = 3,
  BottomRight = 4,
  BottomCenter = 5,
  Center = 6,
  CenterLeft = 7,
  CenterRight = 8,
};

/// "BottomCenter" for Position::BottomCenter.
std::string_view PositionName(Position p);

class Toast : public DesignPatterns::Singleton<Toast> {
 public:
  static constexpr float LENGHT_SHORT = 3.0f;
  static constexpr float LENGHT_LONG = 5.0f;

  Position mPosition = Position::BottomCenter;  ///< where the current message goes
  qe::UIRect position;                          ///< its box (pixels, top-left origin, y down), set each pass
  std::string text;                             ///< empty while hidden
  bool show = false;

  Toast() = default;
  Toast(const Toast& other) : Singleton(other), style(other.style) {}

  static void MakeText(std::string_view text);
  static void MakeText(std::string_view text, float duration);
  static void MakeText(std::string_view text, Position position);
  static void MakeText(std::string_view text, float duration, Position position);

  static bool IsVisible();
  /// The drawing style: the default box with 18-pixel white centred text unless one was set.
  static const qe::UIBoxStyle& Style();
  static void SetStyle(const qe::UIBoxStyle& style);
  /// Hides the message (its text stays until the next one).
  static void Dispose();

  /// Where a box of `size` goes on a `screen` of pixels (top-left origin, y down).
  static qe::UIRect Place(Position position, qe::Vec2 size, qe::Vec2 screen);
  /// The box the current message takes on `screen`: a bottom one sits `bottomInset`
  /// pixels up (above an ad strip or another bar along the bottom edge).
  qe::UIRect MessageBox(qe::Vec2 screen);
  /// Pixels kept free along the screen's bottom edge (0: none).
  static void SetBottomInset(float pixels) { s_bottomInset = pixels > 0 ? pixels : 0; }
  static float BottomInset() { return s_bottomInset; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Draw();
  const qe::UIBoxStyle& EnsureStyle();

  std::optional<qe::UIBoxStyle> style;
  static inline float s_bottomInset = 0;
  /// Bytes the text keeps from the start, so a message up to this long allocates nothing.
  static constexpr std::size_t kTextRoom = 128;
  /// Moved by a scene change: the hide steps of the messages before it do nothing.
  static inline unsigned s_hideGeneration = 0;
  bool mDrawHooked = false;
};

}  // namespace LumoraEngine
