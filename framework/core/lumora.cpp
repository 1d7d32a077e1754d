#include "framework/core/lumora.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_set>

#include "engine/core/random.h"
#include "engine/store/kv_store.h"
#include "framework/core/framework_store.h"

namespace LumoraEngine {
namespace {

/// Owner tag of the hub's own onSceneChanged handler, so it is subscribed once.
const int kClearSubscriber = 0;

qe::Time& EngineTime() { return qe::Engine::Current().time(); }

double RealTime() {
  const qe::Engine* e = qe::Engine::CurrentOrNull();
  return e ? e->time().realtimeSinceStartup : 0.0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// A uniform integer in [min, max] (min <= max), without overflow at the int limits.
int DrawInclusive(int min, int max) {
  std::uniform_int_distribution<long long> d(min, max);
  return static_cast<int>(d(qe::SharedRandom().Generator()));
}

}  // namespace

// ---------------------------------------------------------------- waits

bool WaitForRealtime::await_ready() {
  // The end is taken when the routine reaches the wait, not when it was made.
  if (!(m_delay > 0.f)) return true;
  m_end = RealTime() + m_delay;
  return false;
}

void WaitForRealtime::await_suspend(qe::Routine::Handle h) const {
  const double end = m_end;
  h.promise().wait = qe::WaitState{qe::WaitKind::Condition, 0, 0, [end] { return RealTime() >= end; }};
}

// ---------------------------------------------------------------- switches and state

bool Lumora::EnableLog() {
  return FrameworkStore::Get().GetInt(kEnableLogKey, 1) == 1 && EditorHooks::IsEditor();
}

void Lumora::SetEnableLog(bool on) { FrameworkStore::Get().SetInt(kEnableLogKey, on ? 1 : 0); }

bool Lumora::IsPaused() { return Hub().mIsPaused; }

bool Lumora::IsOnPause() { return IsPaused() || EngineTime().timeScale == 0.f; }

float Lumora::EditorDeltaTime() { return EditorHooks::DeltaTime(); }

float Lumora::EditorTimeSinceStartup() {
  if (!editorTimeSinceStartup) editorTimeSinceStartup = &EditorHooks::Clock();
  return *editorTimeSinceStartup ? static_cast<float>((*editorTimeSinceStartup)()) : 0.f;
}

// ---------------------------------------------------------------- start-up and clearing

void Lumora::Awake() { StartEngine(); }

void Lumora::StartEngine() {
  Lumora& hub = Instance();
  if (hub.mIsStarted) return;
  onSceneChanged.UnsubscribeOwner(&kClearSubscriber);
  onSceneChanged.Subscribe([] { Clear(); }, &kClearSubscriber);
  hub.mInterpolationManager = std::make_unique<Interpolations::InterpolationManager>();
  Clear();
  hub.gameObject().SetName(fmt::format("<---[Lumora Engine] version {}--->", Version));
  hub.mIsPaused = false;
  hub.mIsStarted = true;
}

void Lumora::Clear() {
  Lumora& hub = Hub();
  // The driver's own stop (now, or when a driver that is running suspends) must not
  // touch runs started after this point.
  ++hub.mDriverGeneration;
  hub.mDriving = false;
  hub.StopAllRoutines();
  hub.mRunner.DropAll();
  if (hub.mInterpolationManager) hub.mInterpolationManager->Clear();
  // Memory no longer referenced was released as it was dropped: nothing to collect.
}

Lumora& Lumora::Hub() {
  if (Lumora* hub = ExistingInstance()) return *hub;
  return Instance();
}

Interpolations::InterpolationManager& Lumora::Manager() {
  // A hub whose object was never active has not started; its pools are made on demand.
  if (!mInterpolationManager) mInterpolationManager = std::make_unique<Interpolations::InterpolationManager>();
  return *mInterpolationManager;
}

// ---------------------------------------------------------------- interpolation driver

/// Lives in the driver routine's frame: when the routine is stopped (Clear, the hub's
/// object deactivated or destroyed) every run ends with it, as its own routine would.
struct Lumora::DriverStop {
  Lumora* hub;
  std::uint64_t generation;
  ~DriverStop() {
    if (hub->mDriverGeneration != generation) return;  // replaced: a newer driver owns the runs
    hub->mDriving = false;
    hub->mRunner.DropAll();
  }
};

bool Lumora::EnsureDriver() {
  if (mDriving) return true;
  const std::uint64_t generation = ++mDriverGeneration;
  mDriving = true;
  if (StartRoutine(DriveInterpolations(generation)) == 0 && mDriverGeneration == generation) {
    mDriving = false;  // the hub's object is inactive: nothing can run
    return false;
  }
  return mDriving;
}

Interpolations::RunClock Lumora::PlayClock() const {
  const qe::Time& t = gameObject().engine().time();
  return Interpolations::RunClock{t.frameCount, t.unscaledTime, t.deltaTime, t.unscaledDeltaTime};
}

qe::Routine Lumora::DriveInterpolations(std::uint64_t generation) {
  DriverStop stop{this, generation};
  for (;;) {
    co_await qe::NextFrame{};
    mRunner.StepAll(PlayClock());
  }
}

// ---------------------------------------------------------------- timed actions

qe::Routine Lumora::ForRoutine(float duration, bool realTime, std::function<void()> action,
                               std::function<void()> callback) {
  const qe::Time* t = &EngineTime();
  const double start = realTime ? t->unscaledTime : t->time;
  while ((realTime ? t->unscaledTime : t->time) < start + double(duration)) {
    if (action) action();
    co_await qe::NextFrame{};
  }
  if (callback) callback();
}

qe::Routine Lumora::AfterRoutine(float delay, bool realTime, std::function<void()> action) {
  if (realTime) {
    co_await qe::WaitForSecondsRealtime{delay};
  } else {
    co_await qe::WaitForSeconds{delay};
  }
  if (action) action();
}

qe::Routine Lumora::WhileRoutine(std::function<bool()> predicate, std::function<void()> action,
                                 std::function<void()> callback) {
  while (predicate && predicate()) {
    if (action) action();
    co_await qe::NextPhysicsStep{};
  }
  if (callback) callback();
}

qe::Routine Lumora::WhenRoutine(std::function<bool()> predicate, std::function<void()> action) {
  if (predicate) co_await qe::WaitUntil{predicate};
  if (action) action();
}

qe::Routine Lumora::LoadLevelRoutine(std::string level, float delay) {
  co_await qe::WaitForSecondsRealtime{delay};
  // Clear stops this routine too; it still finishes this step.
  Clear();
  // A scene that cannot be loaded is no scene change.
  if (qe::Engine::Current().LoadScene(level) && !onSceneChanged.Empty()) onSceneChanged.Invoke();
}

void Lumora::For(float duration, std::function<void()> action, std::function<void()> callback) {
  Hub().StartRoutine(ForRoutine(duration, false, std::move(action), std::move(callback)));
}

void Lumora::ForRealTime(float duration, std::function<void()> action, std::function<void()> callback) {
  Hub().StartRoutine(ForRoutine(duration, true, std::move(action), std::move(callback)));
}

void Lumora::After(float delay, std::function<void()> action) {
  Hub().StartRoutine(AfterRoutine(delay, false, std::move(action)));
}

void Lumora::AfterRealTime(float delay, std::function<void()> action) {
  Hub().StartRoutine(AfterRoutine(delay, true, std::move(action)));
}

void Lumora::While(std::function<bool()> predicate, std::function<void()> action, std::function<void()> callback) {
  Hub().StartRoutine(WhileRoutine(std::move(predicate), std::move(action), std::move(callback)));
}

void Lumora::When(std::function<bool()> predicate, std::function<void()> action) {
  Hub().StartRoutine(WhenRoutine(std::move(predicate), std::move(action)));
}

void Lumora::SlowMotion(float duration, int scaleFactor, std::function<void()> callback) {
  if (scaleFactor <= 0) return;
  constexpr float kPhysicsStep = 0.02f;
  // Game time runs scaleFactor times slower, so duration / scaleFactor game seconds
  // last `duration` real seconds.
  For(
      duration / static_cast<float>(scaleFactor),
      [scaleFactor] {
        qe::Time& t = EngineTime();
        t.timeScale = 1.f / static_cast<float>(scaleFactor);
        t.fixedDeltaTime = t.timeScale * kPhysicsStep;
      },
      [callback = std::move(callback)] {
        qe::Time& t = EngineTime();
        t.timeScale = 1.f;
        t.fixedDeltaTime = kPhysicsStep;
        if (callback) callback();
      });
}

void Lumora::LoadLevelAfterDelay(std::string level, float delay) {
  EngineTime().timeScale = 1.f;
  Hub().StartRoutine(LoadLevelRoutine(std::move(level), delay));
}

qe::RoutineId Lumora::DORoutine(qe::Routine routine) { return Hub().StartRoutine(std::move(routine)); }

std::shared_ptr<EditorRoutine> Lumora::DOEditorRoutine(qe::Routine routine) {
  return EditorRoutine::Start(std::move(routine));
}

// ---------------------------------------------------------------- pause

bool Lumora::TogglePause() {
  Lumora& hub = Hub();
  SetPaused(!hub.mIsPaused);
  return hub.mIsPaused;
}

void Lumora::SetPaused(bool paused) {
  Hub().mIsPaused = paused;
  EngineTime().timeScale = paused ? 0.f : 1.f;
}

void Lumora::ShowObject(qe::GameObject* obj, std::uint64_t id, bool show) {
  const qe::Engine* e = qe::Engine::CurrentOrNull();
  if (e && e->IsAlive(obj) && obj->id() == id) obj->SetActive(show);
}

// ---------------------------------------------------------------- random and colour

Color Lumora::RandomColor() {
  qe::Random& r = qe::SharedRandom();
  const float red = r.Value();
  const float green = r.Value();
  const float blue = r.Value();
  return Color{red, green, blue, 1.f};
}

Color Lumora::RandomColor(float maxR, float maxG, float maxB, float minA) {
  qe::Random& r = qe::SharedRandom();
  const float red = r.Range(0.f, maxR);
  const float green = r.Range(0.f, maxG);
  const float blue = r.Range(0.f, maxB);
  const float alpha = r.Range(minA, 1.f);
  return Color{red, green, blue, alpha};
}

int Lumora::RandomNumberLessValue(int min, int max, int prohibedValue) {
  // A reversed range holds the same numbers; drawing from it as given could never end.
  if (min > max) std::swap(min, max);
  if (min == max && max == prohibedValue) return 0;
  for (;;) {
    const int n = DrawInclusive(min, max);
    if (n != prohibedValue) return n;
  }
}

int Lumora::RandomNumberLessValues(int min, int max, const std::vector<int>& prohibedValues) {
  if (min >= max) return 0;
  std::unordered_set<int> prohibited;
  for (int v : prohibedValues)
    if (v >= min && v <= max) prohibited.insert(v);
  const long long rangeSize = static_cast<long long>(max) - min + 1;
  if (static_cast<long long>(prohibited.size()) == rangeSize) {
    Debugger::LogError("The prohibed values list contains all number in the given range.");
    return 0;
  }
  for (;;) {
    const int n = DrawInclusive(min, max);
    if (!prohibited.count(n)) return n;
  }
}

Color Lumora::HexToColor(std::string_view hex) {
  std::string text;
  text.reserve(hex.size());
  for (char c : hex)
    if (c != '#') text += c;
  std::string failure;
  if (text.size() < 6) {
    failure = fmt::format("HexToColor: {} hexadecimal digits where 6 are needed", text.size());
  } else {
    for (std::size_t i = 0; i < 6 && failure.empty(); ++i)
      if (HexDigit(text[i]) < 0) failure = fmt::format("HexToColor: character {} is not a hexadecimal digit", i + 1);
  }
  if (!failure.empty()) {
    // The text goes in as an argument: braces in it must not be read as a format.
    Debugger::LogError("{0} is not a hexadecimal color\n{1}", Hub().gameObject(), text, failure);
    return Color{0.f, 0.f, 0.f, 1.f};
  }
  auto byte = [&](std::size_t i) { return static_cast<float>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.f; };
  return Color{byte(0), byte(2), byte(4), 1.f};
}

float Lumora::TestPerformance(int iteration, const std::function<void()>& task) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < iteration; ++i) task();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<float>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace LumoraEngine
