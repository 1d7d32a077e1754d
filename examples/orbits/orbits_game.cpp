/*
 * Runs a tapping game in which planets circle a star and a tap counts when one is near the marker.
 * BuildGame creates the objects and wires the round timer and the language button to the
 * OrbitsGame component on the canvas. A touch sets a flag that LateUpdate turns into a tap, unless
 * a swipe cleared it or the press fell on the language button. The best round lives in the active
 * store and is read from there whenever it is shown or compared.
 */
#include "orbits_game.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/store/active_store.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/kova_localization.h"
#include "framework/localization/language.h"
#include "framework/localization/localized_string.h"
#include "framework/services/input_manager.h"
#include "framework/services/sound_manager.h"
#include "framework/services/timer.h"
#include "framework/services/toast.h"

namespace orbits {

namespace {

using LumoraEngine::Toast;
using LumoraEngine::Localization::KovaLocalization;
using LumoraEngine::Localization::Language;
using LumoraEngine::Localization::LocalizedString;
using qe::Color;
using qe::UIPlacement;

constexpr Color kInk = Color::Hex(0xF1EEE8);
constexpr Color kTrack = Color::Hex(0x2A3050);

/// The text of `key` in the current language, or the key itself when it has none.
std::string Text(std::string_view key) { return KovaLocalization::GetValueOf(key).value_or(std::string(key)); }

/// A label that shows the text of `key` and follows language changes.
qe::UIText& LocalizedLabel(const char* name, qe::GameObject& parent, UIPlacement at, const char* key, int size) {
  qe::UIText& label = qe::CreateText(name, parent, at, Text(key), size, kInk);
  label.gameObject().AddComponent<LocalizedString>().SetKey(key);
  return label;
}

}  // namespace

// ---------------------------------------------------------------- Orbit

void Orbit::Update() {
  // fmod keeps the sign of its first argument, so 360 is added first to keep a clockwise turn from
  // going negative: 0.5 degrees less a step of 1 becomes 359.5. This holds while one frame's step
  // stays below 360 degrees.
  angle = std::fmod(angle + direction * degreesPerSecond * gameObject().engine().time().deltaTime + 360.f, 360.f);
  const float rad = angle * 3.14159265f / 180.f;
  transform().SetLocalPosition({radius * std::cos(rad), radius * std::sin(rad), 0});
}

float Orbit::DistanceToMarker() const {
  // Wraps the difference into -180 to 180 before dropping the sign, so the shorter way round is
  // measured. For 350 degrees, 350 - 90 + 540 = 800 leaves 80, and 80 - 180 gives a distance of
  // 100, not 260.
  const float d = std::fabs(std::fmod(angle - 90.f + 540.f, 360.f) - 180.f);
  return d;
}

// ---------------------------------------------------------------- OrbitsGame

void OrbitsGame::Start() {
  LumoraEngine::InputManager::Instance();  // raises the touch notifications below
  // The second argument names this component as the owner, which is how OnDestroy finds the
  // subscriptions to remove.
  LumoraEngine::InputManager::OnTouchScreen.Subscribe([this] { m_touched = true; }, this);
  LumoraEngine::InputManager::OnTouchLeft.Subscribe([this] { Reverse(1); }, this);
  LumoraEngine::InputManager::OnTouchRight.Subscribe([this] { Reverse(-1); }, this);
  // The best-round label contains a number and has no LocalizedString, so it is rewritten here
  // when the language changes.
  KovaLocalization::onLanguageChanged.Subscribe([this] { ShowBest(); }, this);
  ShowBest();
}

void OrbitsGame::LateUpdate() {
  if (!m_touched) return;
  // Cleared before anything else is decided, so a touch on the button is used up too and several
  // touches in one frame make one tap.
  m_touched = false;
  const qe::UISystem* ui = qe::UISystem::Current();
  const qe::GameObject* target = ui ? ui->lastPressTarget() : nullptr;
  // A press can land on the button's label instead of the button, so the target's direct parent is
  // checked as well. Deeper descendants would count as a tap.
  const bool onButton = target && languageButton &&
                        (target == languageButton || target->transform().parent() == &languageButton->transform());
  if (!onButton) Tap();
}

void OrbitsGame::OnDestroy() {
  // The notifications are process-wide: nothing of this scene may stay subscribed.
  LumoraEngine::InputManager::OnTouchScreen.UnsubscribeOwner(this);
  LumoraEngine::InputManager::OnTouchLeft.UnsubscribeOwner(this);
  LumoraEngine::InputManager::OnTouchRight.UnsubscribeOwner(this);
  KovaLocalization::onLanguageChanged.UnsubscribeOwner(this);
}

// At most one planet is caught per tap; on a tie the first one found wins.
void OrbitsGame::Tap() {
  Orbit* nearest = nullptr;
  for (Orbit* o : gameObject().engine().FindObjectsOfType<Orbit>())
    if (!nearest || o->DistanceToMarker() < nearest->DistanceToMarker()) nearest = o;
  // A distance of exactly kCatchDegrees still counts: with 14, a planet at 104 degrees is caught
  // and one at 105 is missed. A scene without planets also reports a miss.
  if (!nearest || nearest->DistanceToMarker() > kCatchDegrees) {
    Toast::MakeText(Text("Missed"), 1, LumoraEngine::Position::TopCenter);
    return;
  }
  ++catches;
  // The catch is already counted, so the game plays on without sound when there is no audio
  // system.
  if (qe::AudioSystem* audio = qe::AudioSystem::Current())
    LumoraEngine::SoundManager::PlayEffect(audio->Clip("sounds/tap.wav"));
  // A punch: the planet swells and comes back.
  qe::Transform& t = nearest->transform();
  // Ends a punch still running from an earlier catch, so that two tweens do not drive the same
  // scale. The new one takes two loops of 0.15 s, out to 1.6 and back, 0.3 s in all.
  qe::DOKill(t, true);
  qe::DOScale(t, 1.6f, 0.15f).SetEase(qe::Ease::OutQuad).SetLoops(2, qe::LoopType::Yoyo);
  Toast::MakeText(KovaLocalization::GetFormatedValueOf("Caught", catches).value_or("+1"), 1,
                  LumoraEngine::Position::TopCenter);
}

// Sets the direction instead of flipping it, so a second swipe to the same side changes nothing.
// The angles are untouched and the planets turn from where they are.
void OrbitsGame::Reverse(int direction) {
  m_touched = false;  // a swipe is no tap
  for (Orbit* o : gameObject().engine().FindObjectsOfType<Orbit>()) o->direction = direction;
}

void OrbitsGame::SwitchLanguage() {
  const Language next = KovaLocalization::CurrentLanguage() == Language::English ? Language::French : Language::English;
  // Leaving here keeps the stored preference at its former language when the change is refused.
  if (!KovaLocalization::ChangeLanguage(next)) return;  // the manager says why
  qe::KvStore& store = qe::ActiveStore();
  store.SetString(KovaLocalization::DefaultLanguagePreferenceKey, LumoraEngine::Localization::ToString(next));
  store.Save();
}

// Read from the store on each call, with 0 when no round has been recorded.
int OrbitsGame::Best() const { return qe::ActiveStore().GetInt(kBestKey, 0); }

// The order matters: the message and the comparison need the catches of the finished round, so the
// count is reset after them, and the label is refreshed once the store holds the new best.
void OrbitsGame::EndRound() {
  ++rounds;
  Toast::MakeText(KovaLocalization::GetFormatedValueOf("RoundOver", catches).value_or("Round over"), 3,
                  LumoraEngine::Position::Center);
  // Equalling the best writes nothing to the store.
  if (catches > Best()) {
    qe::KvStore& store = qe::ActiveStore();
    store.SetInt(kBestKey, catches);
    store.Save();
  }
  catches = 0;
  ShowBest();
}

void OrbitsGame::ShowBest() {
  // Assigning the string is enough, because UIText compares its text at the next draw and renders
  // a new picture.
  if (bestLabel) bestLabel->text = KovaLocalization::GetFormatedValueOf("Best", Best()).value_or("");
}

// ---------------------------------------------------------------- the scene

void BuildGame(qe::Engine& engine) {
  // Three planets and the marker they are caught at, straight above the star.
  const Color colors[] = {Color::Hex(0x38D9A9), Color::Hex(0x6C8CFF), Color::Hex(0xFF6B6B)};
  // The three planets get radii 1.35, 1.85 and 2.35, speeds 70, 55 and 40 degrees per second, and
  // starting angles 0, 120 and 240, so the outer ones are slower.
  for (int i = 0; i < 3; ++i) {
    qe::GameObject& planet = engine.CreateGameObject("Planet" + std::to_string(i + 1));
    auto& sprite = planet.AddComponent<qe::SpriteRenderer>();
    sprite.color = colors[i];
    sprite.size = {0.45f, 0.45f};
    auto& orbit = planet.AddComponent<Orbit>();
    orbit.radius = 1.35f + 0.5f * static_cast<float>(i);
    orbit.degreesPerSecond = 70.f - 15.f * static_cast<float>(i);
    orbit.angle = 120.f * static_cast<float>(i);
  }
  qe::GameObject& marker = engine.CreateGameObject("Marker");
  // The height is the middle orbit's radius. With a length of 1.5 the strip reaches from 1.1 to
  // 2.6 and crosses all three orbits; changing the radii means changing both numbers.
  marker.transform().SetLocalPosition({0, 1.85f, 0});
  auto& line = marker.AddComponent<qe::SpriteRenderer>();
  line.shape = qe::SpriteShape::Square;
  line.size = {0.05f, 1.5f};
  line.color = Color(0.945f, 0.933f, 0.91f, 0.5f);

  // The canvas: title, best round, the round's timer bar, a hint and the language button.
  qe::GameObject& canvas = qe::CreateCanvas(engine, "OrbitsCanvas", {1080, 1920}, 0.5f);
  // The timer and button handlers below capture this component by reference, so it has to live as
  // long as they can fire. Their objects sit under the same canvas.
  auto& game = canvas.AddComponent<OrbitsGame>();
  LocalizedLabel("Title", canvas, UIPlacement::At({0.5f, 1}, {0, -40}, {1000, 90}), "Title", 64);
  game.bestLabel = &qe::CreateText("Best", canvas, UIPlacement::At({0.5f, 1}, {0, -130}, {1000, 60}), "", 40, kInk);
  LocalizedLabel("Hint", canvas, UIPlacement::At({0.5f, 0}, {0, 260}, {1000, 60}), "Hint", 34);

  qe::CreateImage("RoundTrack", canvas, UIPlacement::At({0.5f, 1}, {0, -210}, {800, 30}), kTrack, 15);
  // Has the same rectangle as the track, which shows wherever the bar is not filled.
  qe::UIImage& bar = qe::CreateImage("RoundBar", canvas, UIPlacement::At({0.5f, 1}, {0, -210}, {800, 30}), kInk, 15);
  bar.fillMethod = qe::FillMethod::Horizontal;
  bar.fillOrigin = qe::UIImage::kOriginLeft;
  qe::GameObject& timerObject = engine.CreateGameObject("RoundTimer", &canvas.transform());
  timerObject.SetActive(false);  // set up before it wakes
  auto& timer = timerObject.AddComponent<LumoraEngine::Timer>();
  timer.progressBar = &bar;
  timer.maxValue = kRoundSeconds;
  timer.reverse = true;
  timer.startOnAwake = true;
  // EndRound does not restart the timer itself; rounds follow one another through this setting.
  timer.autoRestart = true;
  timer.startsColor = Color::Hex(0x38D9A9);
  timer.endsColor = Color::Hex(0xFF6B6B);
  timer.onEnd.Subscribe([&game] { game.EndRound(); });
  timerObject.SetActive(true);

  qe::Button& language = qe::CreateButton("BtnLanguage", canvas, UIPlacement::At({0.5f, 0}, {0, 120}, {420, 100}),
                                          Text("OtherLanguage"), kTrack, kInk, 40);
  // The key belongs on the button's label, which is taken to be its first child.
  language.gameObject().transform().GetChild(0)->gameObject().AddComponent<LocalizedString>().SetKey("OtherLanguage");
  language.onClick.Subscribe([&game] { game.SwitchLanguage(); });
  // LateUpdate needs this pointer; without it a press on the button would also count as a tap.
  game.languageButton = &language.gameObject();
}

}  // namespace orbits
