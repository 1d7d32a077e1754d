#pragma once
// Whether a tap on the screen may reach the board: one decision, with its reasons named.
// Each reason is held by whoever causes it (a window, the intro menu, the home button, a
// game button's tap, the camera's slide-in, the application's pause, a full-screen ad);
// the board gets a tap only while none holds. The older public switches
// (`InputTouch::BLOCK_INPUT`, `InputTouch::INTRO_MENU_SHOWN`, `GameManager::isButtom`,
// `SettingManager::BoardHiddenByHome()`) are views of single reasons.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tamarow::Quennel2_Velloran {

class TapGate {
 public:
  enum class Reason : std::uint8_t {
    WindowOpen,         ///< a window (settings, missions, unlock, rate, link, language) is open
    MenuShown,          ///< the intro menu covers the board
    BoardHiddenByHome,  ///< Home brought the menu back; the board waits for the next build
    ButtonTap,          ///< the next tap is a game button's, not a shot (taken by that tap)
    BoardNotInView,     ///< the camera has not brought the board fully on screen yet
    Paused,             ///< the application is paused
    AdOnScreen,         ///< a full-screen ad covers the game
  };
  static constexpr std::size_t kReasonCount = 7;

  static void Set(Reason r, bool held);
  static bool Holds(Reason r) { return (s_held & Bit(r)) != 0; }
  /// No reason holds: a tap reaches the board.
  static bool Open() { return s_held == 0; }
  /// The decision for one tap: true when it reaches the board. A pending button tap is
  /// used up by the tap it stops.
  static bool Admit();
  /// The reason's name, as `state` reports it ("window", "menu", ...).
  static std::string_view Name(Reason r);
  /// Every reason, in declaration order.
  static const std::array<Reason, kReasonCount>& All();
  /// Clears every reason (a scene built anew).
  static void Reset() { s_held = 0; }

 private:
  static constexpr std::uint32_t Bit(Reason r) { return 1u << static_cast<unsigned>(r); }
  static inline std::uint32_t s_held = 0;
};

/// A view of one reason that reads and writes like the switch it replaces.
template <TapGate::Reason R>
struct TapGateSwitch {
  TapGateSwitch& operator=(bool held) {
    TapGate::Set(R, held);
    return *this;
  }
  operator bool() const { return TapGate::Holds(R); }  // NOLINT: reads as the old bool
};

}  // namespace Tamarow::Quennel2_Velloran
