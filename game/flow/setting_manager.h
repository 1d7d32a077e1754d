#pragma once
// The settings window: replay (counts as a failure), home (the intro menu over the
// running level), the single-colour mode toggle, the language and rating windows,
// inviting friends, and the maker's pages.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/gameplay/tap_gate.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Plus {

class SettingManager : public qe::ComponentOf<SettingManager> {
 public:
  static inline SettingManager* Instance = nullptr;

  qe::GameObject* UI = nullptr;        ///< the window's backdrop and panel
  qe::GameObject* blackBtn = nullptr;  ///< its image's colour shows the mode
  qe::Color eyecolor = qe::Color::Hex(0x38D9A9);
  bool isBlackMode = false;
  std::string moreAddress, facebookAddress, twitterAddress, tiktokAddress;

  void UIShow();
  void UIHide();
  /// The close button: the window slides out and the board is given back when it has
  /// gone, so the closing tap is not also a shot.
  void Close();
  bool isShown() const;
  void Replay();
  void Home();
  void SetBlockMode();
  void OpenTrans();
  void OpenRate();
  void invite();
  void More();
  void Facebook();
  void Twitter();
  void Tiktok();

  /// True from Home until the level is built again: the board stays blocked while the
  /// intro menu covers it, so no tap on the menu shoots the hidden board. The tap gate's
  /// "home" reason.
  static bool BoardHiddenByHome() { return s_boardHidden; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ColourModeButton();
  static inline Quennel2_Velloran::TapGateSwitch<Quennel2_Velloran::TapGate::Reason::BoardHiddenByHome> s_boardHidden;
};

}  // namespace Tamarow::Plus
