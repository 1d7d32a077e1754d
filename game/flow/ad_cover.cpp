#include "game/flow/ad_cover.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/platform_services.h"
#include "game/gameplay/tap_gate.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
bool FullScreen(const qe::AdUnit& unit) { return unit.kind != qe::AdKind::Banner; }
}  // namespace

void AdCover::Awake() {
  m_paused.reserve(qe::AudioDevice::kMaxVoices);  // room for every voice an ad can pause
  m_network = &qe::Platform::Ads();
  m_network->OnOpening().Subscribe([this](const qe::AdUnit& u) { Cover(u); }, this);
  m_network->OnClosed().Subscribe([this](const qe::AdUnit& u) { Uncover(u); }, this);
}

void AdCover::OnDestroy() {
  // A network that is no longer installed went away with its subscribers.
  if (m_network == &qe::Platform::Ads()) {
    m_network->OnOpening().UnsubscribeOwner(this);
    m_network->OnClosed().UnsubscribeOwner(this);
  }
  if (m_covered) TapGate::Set(TapGate::Reason::AdOnScreen, false);
}

void AdCover::Update() {
  // The application's own pause and resume set the clock too; under an ad it stays still.
  if (m_covered) gameObject().engine().time().timeScale = 0;
}

void AdCover::Cover(const qe::AdUnit& unit) {
  if (!FullScreen(unit) || m_covered) return;
  m_covered = true;
  qe::Time& t = gameObject().engine().time();
  m_timeScale = t.timeScale;
  t.timeScale = 0;
  TapGate::Set(TapGate::Reason::AdOnScreen, true);
  if (qe::AudioSystem* audio = qe::AudioSystem::Current()) audio->device().PauseAll(m_paused);
}

void AdCover::Uncover(const qe::AdUnit& unit) {
  if (!FullScreen(unit) || !m_covered) return;
  m_covered = false;
  gameObject().engine().time().timeScale = m_timeScale;
  TapGate::Set(TapGate::Reason::AdOnScreen, false);
  if (qe::AudioSystem* audio = qe::AudioSystem::Current())
    for (qe::VoiceId id : m_paused) audio->device().Resume(id);
  m_paused.clear();
}

}  // namespace Tamarow::Quennel2_Velloran
