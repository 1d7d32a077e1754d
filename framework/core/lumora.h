#pragma once
// The framework hub: one component that lives for the whole run. It hosts every routine
// the framework runs (timed actions, waits, level loading, and the one routine that
// steps the run loops of all interpolations each frame), owns the pools of
// interpolations, keeps the framework's pause flag and logging switch, and offers
// random and colour helpers. Its operations are static and reach the one instance,
// which is found or created on first use.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "framework/core/debugger.h"
#include "framework/core/editor_hooks.h"
#include "framework/core/editor_routine.h"
#include "framework/core/interpolation_manager.h"
#include "framework/core/log_type.h"
#include "framework/core/singleton.h"
#include "framework/core/type_name.h"
#include "framework/core/value_types.h"

namespace LumoraEngine {

/// A UI button the pause listeners can drive: a click event and the button's object.
template <typename B>
concept PauseButton = requires(B& b, std::function<void()> handler) {
  b.onClick.Subscribe(handler);
  { b.gameObject() } -> std::convertible_to<qe::GameObject&>;
};

/// The wait that Lumora::WaitFor returns: `co_await Lumora::WaitFor(1.5f);` inside a
/// routine waits 1.5 real seconds; 0 or less goes on at once.
class WaitForRealtime {
 public:
  explicit WaitForRealtime(float delay) : m_delay(delay) {}
  bool await_ready();
  void await_suspend(qe::Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  float m_delay;
  double m_end = 0;
};

class Lumora : public DesignPatterns::Singleton<Lumora> {
 public:
  static constexpr std::string_view Version = "1.2.0";
  /// Store key of the logging switch (1 on, 0 off; absent reads as on).
  static constexpr std::string_view kEnableLogKey = "ENABLE_LOG";

  /// The framework's logging mode; nothing in the framework changes it.
  static inline LogType LoggingType = LogType::Default;
  /// Raised after every level load made through LoadLevelAfterDelay. The hub's own
  /// Clear is subscribed first, once.
  static inline qe::Event<> onSceneChanged;
  /// Raised by the scene editor's update tick (see EditorHooks); drives EditorRoutine.
  static inline qe::Event<> editorUpdate;

  Lumora() = default;
  /// A copy (from a template) is a fresh hub of its own.
  Lumora(const Lumora& other) : Singleton(other) {}

  // ---- Switches and state
  /// True when the persisted switch is on and the program runs inside the scene editor.
  static bool EnableLog();
  static void SetEnableLog(bool on);
  static bool IsPaused();
  /// The pause flag is set, or game time is frozen (time scale exactly 0).
  static bool IsOnPause();
  static float EditorDeltaTime();
  static float EditorTimeSinceStartup();

  // ---- Start-up and clearing
  /// One-time start-up of the instance; later calls do nothing.
  static void StartEngine();
  /// Stops every routine on the hub (no callbacks run) and empties the pools.
  static void Clear();

  // ---- Interpolations
  /// A Ready interpolation from `startValue` to `endValue`; call Start() on it. Throws
  /// std::invalid_argument for a type outside Interpolation<T>::SupportedTypes().
  template <typename T>
  static std::shared_ptr<Interpolations::Interpolation<T>> To(T startValue, T endValue, float duration,
                                                             typename Interpolations::Interpolation<T>::Setter setter) {
    if (!Interpolations::detail::IsSupportedType(typeid(T)))
      Interpolations::detail::ThrowUnsupportedType(Utils::TypeName<T>());
    if (EditorHooks::IsPlaying())
      return Hub().Manager().template Pop<T>(std::move(startValue), std::move(endValue), duration, std::move(setter));
    // In the stopped editor: a fresh instance outside the pools.
    return Interpolations::Interpolation<T>::Create(std::move(startValue), std::move(endValue), duration,
                                                    std::move(setter));
  }
  template <typename T>
  static std::shared_ptr<Interpolations::Interpolation<T>> To(T startValue,
                                                             typename Interpolations::Interpolation<T>::Setter setter,
                                                             T endValue, float duration) {
    return To<T>(std::move(startValue), std::move(endValue), duration, std::move(setter));
  }
  /// Internal (Interpolation::Start): starts the run loop of `interpolation`: on the
  /// hub's object in play mode, else driven by the editor tick (and never pooled).
  template <typename T>
  static void StartInterpolation(Interpolations::Interpolation<T>& interpolation) {
    if (!Interpolations::detail::IsSupportedType(typeid(T)))
      Interpolations::detail::ThrowUnsupportedType(Utils::TypeName<T>());
    if (EditorHooks::IsPlaying()) {
      Lumora& hub = Hub();
      if (!hub.EnsureDriver()) return;
      interpolation.ArmRun(hub.PlayClock());
      hub.mRunner.Add(interpolation.shared_from_this(), interpolation.mRun);
    } else {
      interpolation.SetCached();
      interpolation.ArmRun(Interpolations::RunClock{0, double(EditorTimeSinceStartup()), 0.f, 0.f});
      DOEditorRoutine(Interpolations::Interpolation<T>::EditorDriver(interpolation.shared_from_this(), interpolation.mRun));
    }
  }
  /// Internal (Interpolation::Terminate): back to its pool unless cached.
  template <typename T>
  static void RecycleInterpolation(Interpolations::Interpolation<T>& interpolation) {
    if (interpolation.IsCached()) return;
    // Without a hub there is no pool to return to; none is created for this.
    if (Lumora* hub = ExistingInstance(); hub && hub->mInterpolationManager)
      hub->mInterpolationManager->Push<T>(interpolation);
  }

  // ---- Timed actions (all run as routines on the hub's object)
  /// Runs `action` every frame (the first time within this call) for `duration` game
  /// seconds, then `callback`.
  static void For(float duration, std::function<void()> action, std::function<void()> callback = {});
  /// For on real (unscaled) seconds.
  static void ForRealTime(float duration, std::function<void()> action, std::function<void()> callback = {});
  /// Runs `action` once after `delay` game seconds.
  static void After(float delay, std::function<void()> action);
  static void AfterRealTime(float delay, std::function<void()> action);
  /// Runs `action` every physics step while `predicate` holds (tested first within this
  /// call), then `callback`.
  static void While(std::function<bool()> predicate, std::function<void()> action,
                    std::function<void()> callback = {});
  /// Runs `action` once, as soon as `predicate` holds (tested once per frame).
  static void When(std::function<bool()> predicate, std::function<void()> action);
  /// Slows the game by `scaleFactor` for `duration` real seconds, then restores the time
  /// scale and the physics step and runs `callback`. A factor of 0 or less does nothing.
  static void SlowMotion(float duration, int scaleFactor, std::function<void()> callback = {});
  /// Sets the time scale to 1 at once, then after `delay` real seconds clears the hub,
  /// loads the scene `level` and raises onSceneChanged.
  static void LoadLevelAfterDelay(std::string level, float delay);
  /// Starts `routine` on the hub's object.
  static qe::RoutineId DORoutine(qe::Routine routine);
  /// Starts `routine` driven by the editor tick.
  static std::shared_ptr<EditorRoutine> DOEditorRoutine(qe::Routine routine);
  /// A real-time wait for callers' own routines.
  static WaitForRealtime WaitFor(float delay) { return WaitForRealtime(delay); }

  // ---- Pause listeners (both callbacks are required; handlers accumulate)
  /// Each click of `pauseBtn` toggles the pause.
  template <PauseButton B>
  static void AddPauseListener(B& pauseBtn, std::function<void()> onPauseIn, std::function<void()> onPauseOut) {
    pauseBtn.onClick.Subscribe([onPauseIn = std::move(onPauseIn), onPauseOut = std::move(onPauseOut)] {
      if (TogglePause()) {
        if (onPauseIn) onPauseIn();
      } else if (onPauseOut) {
        onPauseOut();
      }
    });
  }
  /// `pauseBtn` pauses and hides itself; `resumeBtn` resumes and shows `pauseBtn` again.
  template <PauseButton B, PauseButton R>
  static void AddPauseListener(B& pauseBtn, R& resumeBtn, std::function<void()> onPauseIn,
                               std::function<void()> onPauseOut) {
    qe::GameObject* pauseObject = &static_cast<qe::GameObject&>(pauseBtn.gameObject());
    const std::uint64_t pauseId = pauseObject->id();
    pauseBtn.onClick.Subscribe([onPauseIn = std::move(onPauseIn), pauseObject, pauseId] {
      SetPaused(true);
      if (onPauseIn) onPauseIn();
      ShowObject(pauseObject, pauseId, false);
    });
    resumeBtn.onClick.Subscribe([onPauseOut = std::move(onPauseOut), pauseObject, pauseId] {
      SetPaused(false);
      if (onPauseOut) onPauseOut();
      ShowObject(pauseObject, pauseId, true);
    });
  }

  // ---- Random and colour utilities
  /// r, g, b uniform in [0, 1], alpha 1.
  static Color RandomColor();
  /// r in [0, maxR], g in [0, maxG], b in [0, maxB], alpha in [minA, 1].
  static Color RandomColor(float maxR, float maxG, float maxB, float minA);
  /// A uniform integer in [min, max] other than `prohibedValue`; 0 when the range holds
  /// nothing else.
  static int RandomNumberLessValue(int min, int max, int prohibedValue);
  /// A uniform integer in [min, max] outside `prohibedValues`; 0 when min >= max or
  /// when every number of the range is prohibited (logged).
  static int RandomNumberLessValues(int min, int max, const std::vector<int>& prohibedValues);
  /// "#RRGGBB" or "RRGGBB" (every '#' is ignored, so are characters after the sixth);
  /// opaque black, logged, when the text is not a colour.
  static Color HexToColor(std::string_view hex);
  /// Whole milliseconds taken by `iteration` calls of `task`.
  static float TestPerformance(int iteration, const std::function<void()>& task);

  // ---- Inspection
  bool IsStarted() const { return mIsStarted; }
  /// Interpolation runs in progress on the hub.
  std::size_t RunningInterpolations() const { return mRunner.Count(); }
  Interpolations::InterpolationManager* interpolationManager() const { return mInterpolationManager.get(); }

 protected:
  /// The hub starts the framework when it is created.
  void Awake() override;

 private:
  /// The live instance (found or created); the interpolation paths skip the duplicate
  /// sweep of Instance() since they run for every animation.
  static Lumora& Hub();
  Interpolations::InterpolationManager& Manager();
  static bool TogglePause();
  static void SetPaused(bool paused);
  static void ShowObject(qe::GameObject* obj, std::uint64_t id, bool show);

  struct DriverStop;
  /// Starts the routine that steps every run once per frame, unless it runs already.
  bool EnsureDriver();
  Interpolations::RunClock PlayClock() const;
  qe::Routine DriveInterpolations(std::uint64_t generation);

  static qe::Routine ForRoutine(float duration, bool realTime, std::function<void()> action,
                                std::function<void()> callback);
  static qe::Routine AfterRoutine(float delay, bool realTime, std::function<void()> action);
  static qe::Routine WhileRoutine(std::function<bool()> predicate, std::function<void()> action,
                                  std::function<void()> callback);
  static qe::Routine WhenRoutine(std::function<bool()> predicate, std::function<void()> action);
  static qe::Routine LoadLevelRoutine(std::string level, float delay);

  /// The editor clock's slot, looked up on first use.
  static inline const std::function<double()>* editorTimeSinceStartup = nullptr;

  std::unique_ptr<Interpolations::InterpolationManager> mInterpolationManager;
  bool mIsStarted = false;
  bool mIsPaused = false;

  Interpolations::InterpolationRunner mRunner;  ///< the run loops in progress
  std::uint64_t mDriverGeneration = 0;          ///< changes whenever the driver is replaced
  bool mDriving = false;
};

}  // namespace LumoraEngine

// ---- Interpolation members that need the hub ---------------------------------------
namespace LumoraEngine::Interpolations {

template <typename T>
Interpolation<T>& Interpolation<T>::Start() {
  if (mEaseType == EaseTypes::Custom && !mCustomEase) {
    Debugger::LogError("Animation Curve cannot be null for EaseType.Custom.");
    return *this;
  }
  mIsStarted = true;
  mIsTerminated = false;
  mIsPlaying = false;
  mIspaused = false;
  ++mRun;
  Lumora::StartInterpolation<T>(*this);
  return *this;
}

template <typename T>
Interpolation<T>& Interpolation<T>::Terminate() {
  if (!mIsStarted || mIsTerminated) return *this;
  const auto keep = this->shared_from_this();  // the callback may drop the last other owner
  mIspaused = false;
  mIsTerminated = true;
  mIsPlaying = false;
  mIsStarted = false;
  const std::uint64_t run = mRun;
  Invoke(mTerminateCallback);
  // Not when the callback restarted this instance or it was handed out again meanwhile.
  if (!mIsCached && run == mRun) Lumora::RecycleInterpolation<T>(*this);
  return *this;
}

template <typename T>
qe::Routine Interpolation<T>::EditorDriver(std::shared_ptr<Interpolation> self, std::uint64_t run) {
  // One step per editor tick, on the editor's clock and frame delta.
  for (long long tick = 1;; ++tick) {
    const float delta = Lumora::EditorDeltaTime();
    if (!self->Advance(run, RunClock{tick, double(Lumora::EditorTimeSinceStartup()), delta, delta})) co_return;
    co_await qe::NextFrame{};
  }
}

}  // namespace LumoraEngine::Interpolations
