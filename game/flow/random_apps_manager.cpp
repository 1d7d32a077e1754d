/*
 * Shows one randomly chosen app at a time in the promotion strip. The first enable turns the
 * promotion list into hidden entries under the holder; after that, calls through GameLinks decide
 * when one appears. A level lock and a countdown hold it back, and an interstitial or a hide call
 * switches the holder off.
 */
#include "game/flow/random_apps_manager.h"

#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/store/active_store.h"
#include "game/flow/app_button.h"
#include "game/gameplay/game_links.h"
#include "services/app_parse_manager.h"
#include "services/game_keys.h"
#include "services/iad.h"

namespace Tamarow::Plus {

using Quennel2_Velloran::GameLinks;

void RandomAppsManager::Awake() {
  Instance = this;
  GameLinks::RandomShowCtrl = [] { if (Instance) Instance->RandomShowCtrl(); };
  GameLinks::RandomAppsHide = [] { if (Instance) Instance->RandomAppsHide(); };
  // An interstitial covers the game: the strip leaves with it.
  IAD::OnInterstitialShown.Subscribe([this] { RandomAppsHide(); }, this);
}

void RandomAppsManager::OnDestroy() {
  // Comes before the Instance test because the subscription belongs to this object, current or
  // not, and its handler holds this pointer.
  IAD::OnInterstitialShown.UnsubscribeOwner(this);
  if (Instance != this) return;
  Instance = nullptr;
  GameLinks::RandomShowCtrl = {};
  GameLinks::RandomAppsHide = {};
}

// The lock only ever opens here. With nothing stored the level counts as 1, and a level equal to
// kUnlockAfterLevel is still locked.
void RandomAppsManager::UpdateLock() {
  // The highest level reached, as stored; once past 30 the strip stays unlocked.
  if (Locked) Locked = qe::ActiveStore().GetInt(GameKeys::LevelUnlocked, 1) <= kUnlockAfterLevel;
}

void RandomAppsManager::OnEnable() {
  if (m_built) return;
  m_built = true;
  UpdateLock();
  appsInfo = AppParseManager(textAsset, campaignSource).GetAppList();
  if (!entryTemplate || !holder) return;
  qe::Engine& e = gameObject().engine();
  for (const AppInfo& app : appsInfo) {
    qe::GameObject& entry = e.Instantiate(*entryTemplate, &holder->transform());
    auto* button = entry.GetComponent<AppButton>();
    if (button) button->SetInfo(app);
    entry.SetActive(false);
    if (button) uiList.push_back(button);
  }
}

void RandomAppsManager::RandomShowCtrl() {
  UpdateLock();
  if (Locked) return;
  qe::LogInfo("num:{0}", 0);
  // After a showing keepNum is 5, so the next five calls only count it down to 0 and the sixth
  // draws again. Calls made while locked do not count.
  if (keepNum > 0) {
    --keepNum;
    return;
  }
  RandomAppsShow();
}

void RandomAppsManager::RandomAppsShow() {
  keepNum = 5;
  if (holder) holder->SetActive(true);
  if (uiList.empty()) return;
  // The draw does not exclude the last choice, so the same app can come up twice in a row.
  const int chosen = qe::SharedRandom().Range(0, static_cast<int>(uiList.size()));
  for (int i = 0; i < static_cast<int>(uiList.size()); ++i) uiList[static_cast<std::size_t>(i)]->gameObject().SetActive(i == chosen);
}

void RandomAppsManager::RandomAppsHide() {
  // The countdown and the chosen entry's own active flag are left as they are, so hiding does not
  // bring the next draw forward.
  if (holder) holder->SetActive(false);
}

bool RandomAppsManager::isShown() const {
  // The holder is tested first because an entry stays marked active after a hide. With an empty
  // list the holder may be on, yet nothing counts as shown.
  if (!holder || !holder->activeInHierarchy()) return false;
  for (const AppButton* b : uiList)
    if (b->gameObject().activeSelf()) return true;
  return false;
}

}  // namespace Tamarow::Plus
