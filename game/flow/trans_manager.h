#pragma once
// The language window: a list of the 34 languages (each entry named after its Language,
// with its flag and its name in itself) and, at launch, the language the game starts in:
// the player's stored choice, else the device's language when the list has it, else
// English.
#include <string>

#include "engine/core/component.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Plus {

class TransManager : public qe::ComponentOf<TransManager> {
 public:
  static inline TransManager* instance = nullptr;

  qe::GameObject* TransUI = nullptr;    ///< the window's backdrop and panel
  qe::GameObject* TransList = nullptr;  ///< holds the entries

  void UIShow();
  void UIHide();
  /// The close button: the window slides out and the board is given back when it has gone.
  void Close();
  bool isShown() const;
  /// Switches the game to the language named `name` (letter case ignored) and stores the
  /// name as the player's language at once. An unknown name changes nothing (logged).
  void Changelanguage(const std::string& name);
  /// Marks the current language's entry.
  void MarkCurrent();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool m_launchDone = false;
};

}  // namespace Tamarow::Plus
