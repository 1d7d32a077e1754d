/*
 * Lights an arrow image for 0.4 seconds after each input notification and refreshes the status
 * lines every frame. Start subscribes to the static InputManager events, and their handlers all go
 * through Light, which only records a time and a count. Update turns those records into colours
 * and text, skipping any image or text pointer that is null.
 */
#include "framework/showcase/showcase_status.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/core/framework_store.h"
#include "engine/store/kv_store.h"
#include "framework/services/back_button_manager.h"
#include "framework/services/input_manager.h"
#include "framework/services/pool_manager.h"
#include "framework/services/sound_manager.h"

namespace LumoraEngine::Showcase {

void ShowcaseStatus::Start() {
  InputManager::OnTouchLeft.Subscribe([this] { Light(Left); }, this);
  InputManager::OnTouchRight.Subscribe([this] { Light(Right); }, this);
  InputManager::OnTouchUp.Subscribe([this] { Light(Up); }, this);
  InputManager::OnTouchDown.Subscribe([this] { Light(Down); }, this);
  InputManager::OnTouchScreen.Subscribe([this] { Light(Screen); }, this);
}

// The events are static and the handlers capture this, so they must go before the component does.
// An event added in Start has to be listed here too.
void ShowcaseStatus::OnDestroy() {
  for (qe::Event<>* e : {&InputManager::OnTouchLeft, &InputManager::OnTouchRight, &InputManager::OnTouchUp,
                         &InputManager::OnTouchDown, &InputManager::OnTouchScreen})
    e->UnsubscribeOwner(this);
}

void ShowcaseStatus::Light(Arrow a) {
  m_litAt[a] = gameObject().engine().time().unscaledTime;
  ++m_counts[a];
}

void ShowcaseStatus::Update() {
  const double now = gameObject().engine().time().unscaledTime;
  // m_litAt starts at -10, so at time 0 the difference is 10 and nothing lights early. An arrow
  // raised at 5.0 is lit at 5.3 and idle at 5.5.
  for (int i = 0; i < ArrowCount; ++i)
    if (arrows[i]) arrows[i]->color = now - m_litAt[i] < kLitSeconds ? lit : idle;

  if (soundLine) {
    const auto track = SoundManager::CurrentMusic();
    // The index counts from 0: index 2 of 5 tracks reads "track 3 of 5", and a volume of 0.5 reads
    // 50%.
    soundLine->text = fmt::format("{} | track {} of {}: {} | music {:.0f}% effects {:.0f}%",
                                  SoundManager::Loop() ? "one track repeated" : "playlist",
                                  SoundManager::CurrentMusicIndex + 1, SoundManager::MusicCount(),
                                  track ? track->Name() : std::string("stopped"), SoundManager::MusicVolume() * 100,
                                  SoundManager::EffectVolume() * 100);
  }
  if (inputLine) {
    const InputManager& input = InputManager::Instance();
    inputLine->text = fmt::format("{} | swipe longer than {:.0f} px | touches {}",
                                  input.mobileInput == MobileInput::SWIP ? "swipe mode" : "tap mode",
                                  input.dragDistance, m_counts[Screen]);
  }
  if (poolLine) {
    const DesignPatterns::ObjectPooler* pool = DesignPatterns::PoolManager::FindPool("Coin");
    // Copies out are the pool's objects that are not available: 8 in all with 5 ready gives 3 out.
    poolLine->text = pool ? fmt::format("Coin pool: {} copies made, {} ready, {} out", pool->createdCount(),
                                        pool->availableObjects().size(),
                                        pool->allObjects().size() - pool->availableObjects().size())
                          : std::string("Coin pool: made on the first spawn");
  }
  if (backLine) backLine->text = fmt::format("Back presses in this window: {}", BackButtonManager::GetClickCount());
  if (rateLine)
    rateLine->text = fmt::format("Launches counted: {}", FrameworkStore::Get().GetInt("___NUM_OF_LEVEL_PLAYED___", 0));
}

}  // namespace LumoraEngine::Showcase
