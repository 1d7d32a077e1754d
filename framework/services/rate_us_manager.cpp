/*
 * Decides at creation whether the rating prompt appears, from a count kept in the store. Awake
 * records the pop-up's object and binds the buttons, then either raises the count and deactivates
 * this object or fades the pop-up in. Each button passes its own value to Answer, which saves it
 * and fades the pop-up out. Buttons and pop-up are remembered with their object's id, so those
 * already destroyed are skipped.
 */
#include "framework/services/rate_us_manager.h"

#include "engine/core/engine.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/alpha_group_extensions.h"
#include "framework/core/framework_store.h"
#include "framework/core/lumora.h"

namespace LumoraEngine {

namespace {
constexpr float kFadeSeconds = 1.f;

bool Alive(const qe::GameObject* obj, std::uint64_t id) {
  const qe::Engine* e = qe::Engine::CurrentOrNull();
  // The engine is asked before obj is read, since the pointer may be stale; the id rules out
  // another object at the same address.
  return e && e->IsAlive(obj) && obj->id() == id;
}
}  // namespace

// The bindings and the recorded pop-up object are not copied. With the original's bindings,
// destroying a copy would unsubscribe the original's buttons.
RateUsManager::RateUsManager(const RateUsManager& other)
    : ComponentOf(other),
      NumberOfLevelPlayedToShowRateUs(other.NumberOfLevelPlayedToShowRateUs),
      iOSURL(other.iOSURL),
      ANDROIDURL(other.ANDROIDURL),
      btnYes(other.btnYes),
      btnLater(other.btnLater),
      btnNever(other.btnNever),
      popupCanvasGroup(other.popupCanvasGroup),
      NUM_OF_LEVEL_PLAYED(other.NUM_OF_LEVEL_PLAYED) {}

void RateUsManager::OnCloned(const qe::CloneMap& map) {
  btnYes = map.Map(btnYes);
  btnLater = map.Map(btnLater);
  btnNever = map.Map(btnNever);
  popupCanvasGroup = map.Map(popupCanvasGroup);
}

qe::CanvasGroup* RateUsManager::Popup() const {
  return popupCanvasGroup && Alive(m_popupObject, m_popupId) ? popupCanvasGroup : nullptr;
}

void RateUsManager::Bind(qe::Button* button, int stored) {
  // A null button takes no slot, and m_bindings has room for three.
  if (!button || m_bound >= 3) return;
  Binding& b = m_bindings[m_bound++];
  b.button = button;
  b.object = &button->gameObject();
  b.id = b.object->id();
  b.subscription = button->onClick.Subscribe([this, stored] { Answer(stored); });
}

void RateUsManager::Awake() {
  if (popupCanvasGroup) {
    m_popupObject = &popupCanvasGroup->gameObject();
    m_popupId = m_popupObject->id();
    popupCanvasGroup->alpha = 0;
  }
  // Yes opens nothing: the answer only stops the prompt.
  Bind(btnYes, kNever);
  Bind(btnLater, 0);
  Bind(btnNever, kNever);

  qe::KvStore& store = FrameworkStore::Get();
  const int n = store.GetInt(NUM_OF_LEVEL_PLAYED, 0);
  if (n == kNever) {
    gameObject().SetActive(false);
    return;
  }
  // With the default threshold of 2, the first creation reads 0, stores 1 and stays hidden; the
  // second reads 1, and 2 < 2 fails, so the pop-up shows. Showing leaves the count alone, so an
  // unanswered pop-up returns at the next creation.
  if (n + 1 < NumberOfLevelPlayedToShowRateUs) {
    store.SetInt(NUM_OF_LEVEL_PLAYED, n + 1);
    gameObject().SetActive(false);
  } else {
    Show();
  }
  store.Save();
}

void RateUsManager::OnDestroy() {
  // The buttons may outlive this component.
  for (int i = 0; i < m_bound; ++i) {
    const Binding& b = m_bindings[i];
    if (Alive(b.object, b.id)) b.button->onClick.Unsubscribe(b.subscription);
  }
  m_bound = 0;
}

void RateUsManager::Answer(int stored) {
  qe::KvStore& store = FrameworkStore::Get();
  store.SetInt(NUM_OF_LEVEL_PLAYED, stored);
  // Saved before the fade starts, so the answer holds even if the application closes during it.
  store.Save();
  Hide();
}

void RateUsManager::Show() {
  if (qe::CanvasGroup* popup = Popup()) AlphaGroupExtensions::DOFadeIn(*popup, kFadeSeconds)->Start();
}

void RateUsManager::Hide() {
  qe::CanvasGroup* popup = Popup();
  if (!popup) return;
  // DOFadeOut's hiding, done here with a check that the pop-up still exists when the
  // fade ends (it may have been destroyed on the fade's last frame).
  auto fade = AlphaGroupExtensions::DOFade(*popup, 1, 0, kFadeSeconds);
  qe::GameObject* obj = m_popupObject;
  const std::uint64_t id = m_popupId;
  // Captures the object and its id instead of this, so the callback does not need the component to
  // exist when the fade ends.
  fade->OnComplete([obj, id](Interpolations::Interpolable&) {
    if (Alive(obj, id)) obj->SetActive(false);
  });
  fade->Start();
}

}  // namespace LumoraEngine
