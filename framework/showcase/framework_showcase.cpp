/*
 * Builds one scene from code: a canvas with a column of panels, where buttons, sliders and toggles
 * drive the framework's services. BuildFrameworkShowcase makes the canvas and a ShowcaseStatus
 * component first, then hands them to the panel functions, which store pointers to their arrow
 * tiles and text lines in that component so it can update them later. Button handlers call the
 * services directly and capture by value, or by reference to objects of the same scene. State that
 * handlers change between taps sits in shared pointers, because the building function has returned
 * by then. The services reached through Instance() can outlast the scene, so the setup has to work
 * on a second build too.
 */
#include "framework/showcase/framework_showcase.h"

#include <array>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/core/lumora.h"
#include "framework/services/back_button_manager.h"
#include "framework/services/helper.h"
#include "framework/services/input_manager.h"
#include "framework/services/play_sound_on_click.h"
#include "framework/services/pool_manager.h"
#include "framework/services/rate_us_manager.h"
#include "framework/services/scene_loader.h"
#include "framework/services/sound_manager.h"
#include "framework/services/sound_manager_ui.h"
#include "framework/services/timer.h"
#include "framework/services/toast.h"
#include "framework/showcase/showcase_status.h"

namespace LumoraEngine::Showcase {

namespace {

using qe::Color;
using qe::GameObject;
using qe::UIPlacement;
using qe::Vec2;

// Layout size in canvas units. The panels stack with a gap of 15: the sound panel covers 150 to
// 530, the input panel starts at 545, and the last one ends at 1605 + 210 = 1815, within 1920.
// Changing one panel's height means moving the ones below it.
constexpr Vec2 kReference{1080, 1920};
constexpr Color kBack = Color::Hex(0x151827);
constexpr Color kPanel = Color::Hex(0x232842);
constexpr Color kInk = Color::Hex(0xF1EEE8);
// kInk at 65% opacity, written as fractions: 0xF1 / 255 is about 0.945. Change both together.
constexpr Color kDim = Color(0.945f, 0.933f, 0.91f, 0.65f);
constexpr Color kButton = Color::Hex(0x3A4170);
constexpr Color kAccent = Color::Hex(0xFFB454);
constexpr Color kGreen = Color::Hex(0x38D9A9);
constexpr Color kRed = Color::Hex(0xFF6B6B);
constexpr float kWidth = 1000;

/// Top-left placement inside a panel (y measured down from the panel's top).
UIPlacement TopLeft(float x, float y, Vec2 size) { return UIPlacement::At({0, 1}, {x, -y}, size); }

// Returns the new text so that a caller can adjust it or keep its address in ShowcaseStatus.
qe::UIText& Text(const char* name, GameObject& parent, UIPlacement at, std::string text, int size, Color color,
                 qe::TextAnchor align = qe::TextAnchor::MiddleLeft) {
  return qe::CreateText(name, parent, at, std::move(text), size, color, align);
}

// Gives the showcase's buttons one look; the caller attaches the action to the returned button's
// onClick.
qe::Button& Button(const char* name, GameObject& parent, UIPlacement at, const char* label) {
  return qe::CreateButton(name, parent, at, label, kButton, kInk, 34, 22);
}

/// A panel with a title naming the service it shows.
GameObject& Panel(GameObject& canvas, const char* name, const char* title, float top, float height) {
  // Anchored to the middle of the canvas's top edge. The offset is negated because y grows upward,
  // so a `top` of 150 becomes -150.
  auto& panel = qe::CreateImage(name, canvas, UIPlacement::At({0.5f, 1}, {0, -top}, {kWidth, height}), kPanel, 28)
                    .gameObject();
  Text("Title", panel, TopLeft(30, 14, {940, 50}), title, 30, kAccent).wrap = false;
  return panel;
}

// Fills the sound panel and starts the music. It runs again on a scene reload, when the manager
// may already hold tracks and a running playlist.
void SoundPanel(GameObject& canvas, ShowcaseStatus& status) {
  auto& panel = Panel(canvas, "SoundPanel", "SoundManager  ·  SoundManagerUI  ·  PlaySoundOnClick", 150, 380);
  qe::AudioSystem* audio = qe::AudioSystem::Current();
  // With no audio system this gives null clips, and the panel is still built with its controls.
  auto clip = [audio](const char* path) { return audio ? audio->Clip(path) : nullptr; };

  SoundManager& sound = SoundManager::Instance();
  // Only an empty list is filled; without this test a reload would add both tracks again, making
  // four, then six.
  if (SoundManager::MusicCount() == 0) {
    SoundManager::AddMusic(clip("sounds/music1.ogg"));
    SoundManager::AddMusic(clip("sounds/music2.ogg"));
  }
  sound.isLoop = false;  // the list in sequence

  qe::Toggle& musicOn = qe::CreateToggle("MusicToggle", panel, TopLeft(30, 80, {260, 64}), "Music", kButton, kGreen, kInk, 34);
  qe::Slider& musicVolume = qe::CreateSlider("MusicSlider", panel, TopLeft(320, 92, {640, 40}), kButton, kGreen, kInk);
  qe::Toggle& effectOn = qe::CreateToggle("EffectToggle", panel, TopLeft(30, 160, {260, 64}), "Effects", kButton, kGreen, kInk, 34);
  qe::Slider& effectVolume = qe::CreateSlider("EffectSlider", panel, TopLeft(320, 172, {390, 40}), kButton, kGreen, kInk);
  // The nulls leave the sliders out here, so that they are not bound twice.
  SoundManager::AddListeners(&musicOn, nullptr, &effectOn, nullptr);
  // The sliders go through SoundManagerUI, which binds them when it starts.
  auto& sliders = panel.AddComponent<SoundManagerUI>();
  // Both sliders must be set before the component starts, since that is when it binds them.
  sliders.musicSlider = &musicVolume;
  sliders.effectSlider = &effectVolume;

  Button("BtnPlaylist", panel, TopLeft(30, 244, {220, 70}), "Playlist").onClick.Subscribe([] {
    // Each PlayMusic starts a playlist routine of its own: the old one goes first.
    SoundManager::Instance().StopAllRoutines();
    SoundManager::SetLoop(false);
    SoundManager::PlayMusic();
  });
  Button("BtnShuffle", panel, TopLeft(265, 244, {220, 70}), "Shuffle").onClick.Subscribe([] {
    SoundManager::ShuffleMusics();
  });
  Button("BtnStopMusic", panel, TopLeft(500, 244, {220, 70}), "Stop").onClick.Subscribe([] { SoundManager::StopMusic(); });
  qe::Button& click = Button("BtnClickSound", panel, TopLeft(735, 244, {235, 70}), "Click");
  // This button plays its sound through a component, while the Effect button below calls Helper
  // from a handler.
  click.gameObject().AddComponent<PlaySoundOnClick>().clip = clip("sounds/click.wav");
  // Looked up once and captured by value, since the handler runs long after this local is gone.
  auto pass = clip("sounds/pass.wav");
  Button("BtnEffect", panel, TopLeft(735, 168, {235, 64}), "Effect").onClick.Subscribe([pass] {
    Helper::PlaySound(pass);
  });
  status.soundLine = &Text("SoundStatus", panel, TopLeft(30, 326, {940, 44}), "", 28, kDim);
  sound.StopAllRoutines();  // a reloaded showcase keeps the manager and its playlist
  SoundManager::PlayMusic();
}

void InputPanel(GameObject& canvas, ShowcaseStatus& status) {
  auto& panel = Panel(canvas, "InputPanel", "InputManager  ·  swipe, tap and arrow keys", 545, 300);
  InputManager& input = InputManager::Instance();
  // Each build goes back to swipe mode, whatever the mode button chose before.
  input.mobileInput = MobileInput::SWIP;
  // The three arrays below run in the order of ShowcaseStatus::Arrow, because the loop index also
  // picks the slot in status.arrows: index 2 is Up, "ArrowUp", at (200, 80). A new enum value
  // needs an entry in each, or the loop reads past their ends.
  const char* names[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "ArrowScreen"};
  const char* labels[] = {"LEFT", "RIGHT", "UP", "DOWN", "TOUCH"};
  // Left spans x 40 to 190, Up and Down 200 to 350, and Right 360 to 510, which forms a cross with
  // gaps of 10. The touch tile stands apart at 560.
  const Vec2 at[] = {{40, 150}, {360, 150}, {200, 80}, {200, 220}, {560, 80}};
  for (int i = 0; i < ShowcaseStatus::ArrowCount; ++i) {
    qe::UIImage& tile = qe::CreateImage(names[i], panel, TopLeft(at[i].x, at[i].y, {150, 64}), kButton, 18);
    Text("Text", tile.gameObject(), UIPlacement::Stretch(), labels[i], 30, kInk, qe::TextAnchor::MiddleCenter);
    status.arrows[i] = &tile;
  }
  // The same colour the tiles are created with, so an unlit arrow matches its first look.
  status.idle = kButton;
  status.lit = kAccent;
  qe::Button& mode = Button("BtnInputMode", panel, TopLeft(560, 160, {400, 64}), "Swipe / tap");
  mode.onClick.Subscribe([] {
    // The mode is read from the manager at each tap rather than remembered here, so the button
    // stays right if other code changes it.
    const bool swipe = InputManager::Instance().mobileInput == MobileInput::SWIP;
    InputManager::SetMobileInputType(swipe ? MobileInput::TAP : MobileInput::SWIP);
  });
  status.inputLine = &Text("InputStatus", panel, TopLeft(560, 230, {420, 60}), "", 26, kDim);
}

void TimerPanel(GameObject& canvas) {
  auto& panel = Panel(canvas, "TimerPanel", "Timer  ·  seconds and percentage", 860, 230);
  // Draws a track and a fill in the same rectangle. The fill is created second so that it lies
  // over the track, and it is the part the timer changes.
  auto bar = [&panel](const char* name, float y) -> qe::UIImage& {
    qe::CreateImage(std::string(name) + "Track", panel, TopLeft(30, y, {700, 44}), kButton, 22);
    qe::UIImage& fill = qe::CreateImage(name, panel, TopLeft(30, y, {700, 44}), kGreen, 22);
    fill.fillMethod = qe::FillMethod::Horizontal;
    fill.fillOrigin = qe::UIImage::kOriginLeft;
    return fill;
  };
  auto make = [&panel](const char* name, qe::UIImage& fill, qe::UIText& label, float seconds, bool reverse,
                       TimerType type) -> Timer& {
    GameObject& obj = panel.engine().CreateGameObject(name, &panel.transform());
    // Kept inactive until the fields are set: startOnAwake, maxValue and the rest must be in place
    // before the timer wakes at SetActive(true).
    obj.SetActive(false);
    Timer& t = obj.AddComponent<Timer>();
    t.progressBar = &fill;
    t.label = &label;
    t.maxValue = seconds;
    t.reverse = reverse;
    t.type = type;
    t.startOnAwake = true;
    t.autoRestart = true;
    t.startsColor = kGreen;
    t.endsColor = kRed;
    obj.SetActive(true);
    return t;
  };
  qe::UIImage& countdown = bar("CountdownBar", 84);
  qe::UIText& seconds = Text("CountdownLabel", panel, TopLeft(750, 80, {220, 52}), "", 36, kInk);
  // Eight seconds counted in reverse; the second timer below runs five seconds forward and is of
  // the ProgressBar type.
  Timer& down = make("CountdownTimer", countdown, seconds, 8, true, TimerType::Timer);
  qe::UIImage& progress = bar("ProgressBar", 150);
  qe::UIText& percent = Text("ProgressLabel", panel, TopLeft(750, 146, {220, 52}), "", 36, kInk);
  Timer& up = make("ProgressTimer", progress, percent, 5, false, TimerType::ProgressBar);
  // Tapping a bar's label pauses or resumes both.
  auto paused = std::make_shared<bool>(false);
  Button("BtnPauseTimers", panel, TopLeft(750, 14, {220, 54}), "Pause").onClick.Subscribe([&down, &up, paused] {
    *paused = !*paused;
    // The shared flag has just been flipped, so the first tap pauses both timers and the second
    // resumes both.
    for (Timer* t : {&down, &up}) *paused ? t->PauseTimer() : t->ResumeTimer();
  });
}

void ToastPanel(GameObject& canvas) {
  auto& panel = Panel(canvas, "ToastPanel", "Toast  ·  nine positions, on top of everything", 1105, 170);
  // The default box has 18-pixel text; a scene sets a style of its own for a phone screen.
  qe::UIBoxStyle style = Toast::Style();
  // Fixed values on a copy of the current style, so building the scene again sets the same result
  // instead of enlarging it further.
  style.fontSize = 40;
  style.padding = {36, 36, 18, 18};
  style.border = {18, 18, 18, 18};
  Toast::SetStyle(style);
  auto next = std::make_shared<int>(0);
  Button("BtnToastNext", panel, TopLeft(30, 80, {450, 70}), "Next position").onClick.Subscribe([next] {
    // Uses the counter before it advances: the first tap shows TopLeft (0), the ninth CenterRight
    // (8), and the tenth wraps to 0. This relies on Position running from 0 to 8 without holes.
    const auto p = static_cast<Position>(*next);
    *next = (*next + 1) % 9;
    Toast::MakeText(std::string("Toast at ") + std::string(PositionName(p)), p);
  });
  // Schedules the whole tour at once: position i waits 0.7 × i seconds, from 0 for TopLeft to 5.6
  // for CenterRight.
  Button("BtnToastTour", panel, TopLeft(500, 80, {470, 70}), "All nine in turn").onClick.Subscribe([] {
    for (int i = 0; i < 9; ++i)
      Lumora::After(0.7f * static_cast<float>(i), [i] {
        const auto p = static_cast<Position>(i);
        Toast::MakeText(std::string(PositionName(p)), 0.7f, p);
      });
  });
}

void PoolPanel(GameObject& canvas, ShowcaseStatus& status) {
  auto& panel = Panel(canvas, "PoolPanel", "PoolManager  ·  ObjectPooler", 1290, 300);
  auto& area = qe::CreateImage("PoolArea", panel, TopLeft(30, 80, {560, 200}), kBack, 18).gameObject();
  // The template: a coin that goes back to its pool two seconds after it is handed out.
  GameObject& coin = canvas.engine().CreateTemplate("Coin", &canvas);  // freed with the scene
  auto& rect = coin.AddComponent<qe::RectTransform>();
  rect.sizeDelta = {56, 56};
  qe::UIImage& disc = coin.AddComponent<qe::UIImage>();
  disc.color = kAccent;
  disc.shape = qe::ImageShape::Circle;

  GameObject* areaPtr = &area;
  Button("BtnSpawn", panel, TopLeft(620, 80, {350, 64}), "Spawn a coin").onClick.Subscribe([&coin, areaPtr] {
    qe::Random& random = areaPtr->engine().random();
    // Offsets from the area's centre that keep a coin inside it: 250 plus half a coin, 28, is 278
    // of the 280 available sideways, and 70 + 28 = 98 of 100 vertically. A larger coin or smaller
    // area needs narrower ranges.
    const qe::Vec3 spot{random.Range(-250.f, 250.f), random.Range(-70.f, 70.f), 0};
    GameObject* got = DesignPatterns::PoolManager::Pop(coin, [spot](GameObject& copy) {
      copy.GetComponent<qe::RectTransform>()->anchoredPosition = {spot.x, spot.y};
    });
    // The pool's holder joins the area once, so its copies are drawn there.
    if (GameObject* holder = DesignPatterns::PoolManager::FindPool("Coin")->parent();
        holder && !holder->GetComponent<qe::RectTransform>()) {
      // This component also marks the holder as already moved: the condition above finds it on
      // later spawns and skips the block.
      holder->AddComponent<qe::RectTransform>().StretchToParent();
      holder->transform().SetParent(&areaPtr->transform(), false);
    }
    if (!got) return;
    const std::uint64_t id = got->id();
    Lumora::After(2.f, [got, id] {
      // Two seconds later the scene may have been reloaded, so the coin is checked for being alive
      // before it is read. The id then tells it from another object at the same address, and an
      // inactive coin is not pushed.
      qe::Engine* e = qe::Engine::CurrentOrNull();
      if (e && e->IsAlive(got) && got->id() == id && got->activeSelf()) DesignPatterns::PoolManager::Push(*got);
    });
  });
  Button("BtnResetPool", panel, TopLeft(620, 156, {350, 64}), "Take all back").onClick.Subscribe([] {
    // The pool is looked up first because a tap may come before any coin was spawned.
    if (DesignPatterns::PoolManager::FindPool("Coin")) DesignPatterns::PoolManager::ResetPoolWithTag("Coin");
  });
  status.poolLine = &Text("PoolStatus", panel, TopLeft(620, 226, {360, 60}), "", 24, kDim);
}

/// The rating prompt as a template: each launch makes a fresh one, as a new app start would.
GameObject& RatePromptTemplate(GameObject& canvas) {
  qe::Engine& e = canvas.engine();
  GameObject& root = e.CreateTemplate("RatePrompt", &canvas);
  root.AddComponent<qe::RectTransform>().StretchToParent();
  // A dark layer at 55% opacity over the whole parent. The card is its child, so the canvas group
  // added next covers both.
  auto& popup = qe::CreateImage("RatePopup", root, UIPlacement::Stretch(), Color(0, 0, 0, 0.55f)).gameObject();
  auto& group = popup.AddComponent<qe::CanvasGroup>();
  auto& card = qe::CreateImage("RateCard", popup, UIPlacement::At({0.5f, 0.5f}, {0, 0}, {820, 360}), kPanel, 36)
                   .gameObject();
  Text("RateTitle", card, UIPlacement::At({0.5f, 1}, {0, -80}, {720, 80}), "Enjoying the framework?", 48, kInk,
       qe::TextAnchor::MiddleCenter);
  // Buttons 220 wide at offsets -250, 0 and 250 leave gaps of 30, and the outer edges at 360 stay
  // inside the card's half width of 410.
  qe::Button& yes = Button("BtnYes", card, UIPlacement::At({0.5f, 0}, {-250, 90}, {220, 90}), "Yes");
  qe::Button& later = Button("BtnLater", card, UIPlacement::At({0.5f, 0}, {0, 90}, {220, 90}), "Later");
  qe::Button& never = Button("BtnNever", card, UIPlacement::At({0.5f, 0}, {250, 90}, {220, 90}), "Never");
  auto& rate = root.AddComponent<RateUsManager>();
  rate.btnYes = &yes;
  rate.btnLater = &later;
  rate.btnNever = &never;
  rate.popupCanvasGroup = &group;
  return root;
}

void BackPanel(GameObject& canvas, ShowcaseStatus& status) {
  auto& panel = Panel(canvas, "BackPanel", "BackButtonManager  ·  RateUsManager  ·  SceneLoader  ·  Helper", 1605,
                      210);
  BackButtonManager& back = BackButtonManager::Instance();
  back.showText = true;
  back.text = "Back twice: quit";
  BackButtonManager::SetActionExit("");
  status.backLine = &Text("BackStatus", panel, TopLeft(30, 70, {470, 44}), "", 26, kDim);
  status.rateLine = &Text("RateStatus", panel, TopLeft(520, 70, {450, 44}), "", 26, kDim);

  GameObject& prompt = RatePromptTemplate(canvas);
  // The last prompt made and its id, shared between taps. The pointer alone is not enough, since a
  // closed prompt's address may belong to another object later.
  auto current = std::make_shared<std::pair<GameObject*, std::uint64_t>>(nullptr, 0);
  GameObject* canvasPtr = &canvas;
  Button("BtnRatePrompt", panel, TopLeft(30, 124, {300, 70}), "Rate prompt").onClick.Subscribe([&prompt, canvasPtr,
                                                                                             current] {
    qe::Engine& e = canvasPtr->engine();
    // Removes the previous prompt if it still exists, so repeated taps do not stack prompts.
    if (e.IsAlive(current->first) && current->first->id() == current->second) e.Destroy(*current->first);
    // The parent is the canvas rather than this panel, so the stretched prompt covers the whole
    // screen.
    GameObject& made = e.Instantiate(prompt, &canvasPtr->transform());
    *current = {&made, made.id()};
  });
  auto& loader = panel.AddComponent<SceneLoader>();
  // Loads the showcase's own scene by name, which runs the build again.
  loader.scene.sceneName = kSceneName;
  loader.delay = 0.3f;
  Button("BtnReloadScene", panel, TopLeft(345, 124, {300, 70}), "Reload scene").onClick.Subscribe([&loader] {
    loader.Load();
  });
  Button("BtnQuit", panel, TopLeft(660, 124, {310, 70}), "Quit").onClick.Subscribe([] { Helper::Quit(); });
}

}  // namespace

void BuildFrameworkShowcase(qe::Engine& e) {
  auto& canvas = qe::CreateCanvas(e, "ShowcaseCanvas", kReference, 0.5f);
  // Created before the other elements so that they are drawn over it.
  qe::CreateImage("Background", canvas, UIPlacement::Stretch(), kBack);
  Text("Heading", canvas, UIPlacement::At({0.5f, 1}, {0, -24}, {kWidth, 70}), "LumoraEngine framework services", 52,
       kInk, qe::TextAnchor::MiddleCenter);
  Text("Subheading", canvas, UIPlacement::At({0.5f, 1}, {0, -96}, {kWidth, 40}),
       "Swipe anywhere; arrow keys and Escape work too.", 28, kDim,
       qe::TextAnchor::MiddleCenter);
  // Must exist before the panels are built, since they fill in its pointers. Leaving out a panel
  // that takes it leaves those pointers null.
  auto& status = canvas.AddComponent<ShowcaseStatus>();
  SoundPanel(canvas, status);
  InputPanel(canvas, status);
  TimerPanel(canvas);
  ToastPanel(canvas);
  PoolPanel(canvas, status);
  BackPanel(canvas, status);
}

}  // namespace LumoraEngine::Showcase
