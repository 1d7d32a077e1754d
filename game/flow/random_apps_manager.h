#pragma once
// The promotion strip: one of the studio's other apps at a time, shown at a level's end
// once the player is past level 30, kept for the next five level ends, then changed for
// a random one. An interstitial or an unlock hides it until the next change.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "services/app_info.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Plus {

class AppButton;

class RandomAppsManager : public qe::ComponentOf<RandomAppsManager> {
 public:
  static inline RandomAppsManager* Instance = nullptr;
  /// The strip stays locked while the highest level reached is this or below.
  static constexpr int kUnlockAfterLevel = 30;

  const qe::GameObject* entryTemplate = nullptr;  ///< carries an AppButton
  qe::GameObject* holder = nullptr;
  std::vector<AppButton*> uiList;
  std::optional<std::string> textAsset;  ///< the promotion list; none: an empty strip
  std::string campaignSource;
  std::vector<AppInfo> appsInfo;
  bool Locked = true;
  int keepNum = 0;

  /// The pacing step at every level's end.
  void RandomShowCtrl();
  void RandomAppsShow();
  void RandomAppsHide();
  /// Whether the strip is on screen with an entry.
  bool isShown() const;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void UpdateLock();
  bool m_built = false;
};

}  // namespace Tamarow::Plus
