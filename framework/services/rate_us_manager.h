#pragma once
// The framework's rating pop-up. It counts creations (launches, when it sits in the
// first scene) in the store and fades in its pop-up once the count reaches the
// threshold; Later starts the count again, Yes and Never stop it for good.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace qe {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace qe

namespace LumoraEngine {

class RateUsManager : public qe::ComponentOf<RateUsManager> {
 public:
  /// The stored count that means "never ask again".
  static constexpr int kNever = -1;

  int NumberOfLevelPlayedToShowRateUs = 2;
  std::string iOSURL;      ///< store page; nothing opens it
  std::string ANDROIDURL;  ///< store page; nothing opens it
  qe::Button* btnYes = nullptr;
  qe::Button* btnLater = nullptr;
  qe::Button* btnNever = nullptr;
  qe::CanvasGroup* popupCanvasGroup = nullptr;
  std::string NUM_OF_LEVEL_PLAYED = "___NUM_OF_LEVEL_PLAYED___";

  RateUsManager() = default;
  /// A copy keeps the settings; its buttons are bound when it is created.
  RateUsManager(const RateUsManager& other);

  void Awake() override;
  void OnDestroy() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  void Answer(int stored);
  void Show();
  void Hide();
  /// The pop-up's group while its object lives.
  qe::CanvasGroup* Popup() const;
  void Bind(qe::Button* button, int stored);

  struct Binding {
    qe::Button* button = nullptr;
    qe::GameObject* object = nullptr;
    std::uint64_t id = 0;
    int subscription = 0;
  };
  Binding m_bindings[3];
  int m_bound = 0;
  qe::GameObject* m_popupObject = nullptr;
  std::uint64_t m_popupId = 0;
};

}  // namespace LumoraEngine
