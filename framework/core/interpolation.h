#pragma once
// One animated value: moves a T from a start value to an end value over a duration,
// eased by one of the equations of Easing, and hands each new value to a setter.
// Interpolations are made by Lumora::To (pooled per value type); each started one is a
// run stepped once per frame by the hub (see Advance for the run loop). Start and
// Terminate need the hub, so they are defined in lumora.h: include that header where
// an interpolation is started or terminated.
//
//   Lumora::To<float>(0.f, 1.f, 0.5f, [&](float a) { group.SetAlpha(a); })
//       ->SetBoundObject(&group.gameObject())
//       .OnComplete([](Interpolable&) { ... })
//       .Start();
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "framework/core/easing.h"
#include "framework/core/easing_equation.h"
#include "framework/core/interpolable.h"
#include "framework/core/interpolation_runner.h"
#include "framework/core/loop_types.h"
#include "framework/core/node_extensions.h"
#include "framework/core/value_types.h"

namespace LumoraEngine {
class Lumora;
}

namespace LumoraEngine::Interpolations {

template <typename T>
class InterpolationPool;

namespace detail {
/// float, int32, Vector2, Vector3, Vector4, Quaternion, Color, Rect, RectOffset.
const std::vector<std::type_index>& SupportedTypes();
bool IsSupportedType(const std::type_info& type);
/// The argument error raised for a type outside SupportedTypes.
[[noreturn]] void ThrowUnsupportedType(std::string_view typeName);
/// True when `obj` is a live scene object (not destroyed, not being destroyed) that
/// still has the id it had when bound, so a recycled address does not pass.
bool IsBoundObjectAlive(const qe::GameObject* obj, std::uint64_t id);
}  // namespace detail

template <typename T>
class Interpolation final : public InterpolationRun,
                            public Interpolable,
                            public std::enable_shared_from_this<Interpolation<T>> {
 public:
  using Setter = std::function<void(T)>;

  /// The value types that may be interpolated, in a fixed order.
  static const std::vector<std::type_index>& SupportedTypes() { return detail::SupportedTypes(); }

  /// Internal (pools and Lumora::To): a new interpolation in the Ready state.
  static std::shared_ptr<Interpolation> Create(T from, T to, float duration, Setter setter) {
    return std::shared_ptr<Interpolation>(new Interpolation(std::move(from), std::move(to), duration, std::move(setter)));
  }

  Interpolation(const Interpolation&) = delete;
  Interpolation& operator=(const Interpolation&) = delete;

  // Instances start on a cache line, so that the fields a step reads (at the front, see
  // below) span as few lines as they can. Placed by hand inside an ordinary allocation
  // rather than by alignas: the aligned form of operator new bypasses a replaced global
  // operator new, such as the allocation counter of the tests.
  static void* operator new(std::size_t size) {
    void* raw = ::operator new(size + kLine + sizeof(void*));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + kLine - 1) & ~(kLine - 1);
    void* object = reinterpret_cast<void*>(start);
    static_cast<void**>(object)[-1] = raw;  // what operator delete gives back
    return object;
  }
  static void operator delete(void* object) noexcept {
    if (object) ::operator delete(static_cast<void**>(object)[-1]);
  }

  /// Internal: back to the Ready state with every default; keeps mIspaused and mIsCached.
  Interpolation& Reset(T start, T end, float duration, Setter setter) {
    if (!mType) mType = &typeid(T);
    ++mRun;  // a run loop still waiting on this instance must leave it alone
    mBoundObject = nullptr;
    mBoundId = 0;
    mStartValue = std::move(start);
    mEndValue = std::move(end);
    mDuration = duration;
    mSetter = std::move(setter);
    mRepeatCount = 0;
    mEaseType = EaseTypes::Linear;
    mLoopType = LoopTypes::Restart;
    mRotationMode = RotationModes::Around360;
    mStartDelay = 0.f;
    mRepeatInterval = 0.f;
    mTimeScale = 1.f;
    mLastTimeScale = 1.f;
    mDisableOnPause = true;
    mDisableOnHide = true;
    mIsTerminated = false;
    mIsPlaying = false;
    mCurrentTime = 0.f;
    mCustomEase = nullptr;
    mHasBoundObject = false;
    mIsStarted = false;
    mStartCallback.Set(nullptr);
    mUpdateCallback.Set(nullptr);
    mHasUpdateCallback = false;
    mPauseCallback.Set(nullptr);
    mCompleteCallback.Set(nullptr);
    mTerminateCallback.Set(nullptr);
    return *this;
  }

  /// Starts a run (see Advance). A Custom ease without a curve is
  /// logged and leaves the interpolation Ready. Starting a running interpolation
  /// restarts it: the earlier run ends at its next step without further callbacks.
  Interpolation& Start() override;
  Interpolation& OnComplete(Callback action) override {
    mCompleteCallback.Add(std::move(action));
    return *this;
  }
  /// Binds to a scene object: the interpolation freezes while the object or an
  /// ancestor is inactive (see SetDisableOnHide) and ends once the object is destroyed.
  Interpolation& SetBoundObject(qe::GameObject* obj) {
    mHasBoundObject = true;
    mBoundObject = obj;
    mBoundId = obj ? obj->id() : 0;
    return *this;
  }
  Interpolation& SetBoundObject(qe::GameObject& obj) { return SetBoundObject(&obj); }
  /// Swaps the start and end values; a running cycle goes on from the same time.
  Interpolation& Reverse() {
    std::swap(mStartValue, mEndValue);
    return *this;
  }
  /// Ends the run (once): TerminateCallback, then the instance goes back to its pool
  /// unless cached. Does nothing when not started or already terminated.
  Interpolation& Terminate();
  /// Keeps this instance out of the pools for good.
  Interpolation& SetCached() {
    mIsCached = true;
    return *this;
  }

  // ---- Settings (chainable; read by the run loop)
  Interpolation& SetEaseType(EaseTypes type) {
    mEaseType = type;
    return *this;
  }
  /// The curve of EaseTypes::Custom: progress as a function of normalised time.
  Interpolation& SetCustomEase(MotionCurve curve) {
    mCustomEase = std::move(curve);
    return *this;
  }
  Interpolation& SetLoopType(LoopTypes type) {
    mLoopType = type;
    return *this;
  }
  /// Extra cycles after the first; -1 runs until Terminate, below -1 runs none.
  Interpolation& SetRepeatCount(int count) {
    mRepeatCount = count;
    return *this;
  }
  /// Real seconds before the first cycle.
  Interpolation& SetStartDelay(float seconds) {
    mStartDelay = seconds;
    return *this;
  }
  /// Real seconds after each cycle.
  Interpolation& SetRepeatInterval(float seconds) {
    mRepeatInterval = seconds;
    return *this;
  }
  Interpolation& SetRotationMode(RotationModes mode) {
    mRotationMode = mode;
    return *this;
  }
  /// True (default): frozen while the engine's time scale is 0; false: advances on
  /// unscaled time then.
  Interpolation& SetDisableOnPause(bool on) {
    mDisableOnPause = on;
    return *this;
  }
  /// True (default): frozen while the bound object or an ancestor is inactive.
  Interpolation& SetDisableOnHide(bool on) {
    mDisableOnHide = on;
    return *this;
  }
  float TimeScale() const { return mTimeScale; }
  /// Multiplier of elapsed time for this interpolation alone.
  Interpolation& SetTimeScale(float scale) {
    mTimeScale = scale;
    return *this;
  }

  // ---- Callbacks
  const Callback& StartCallback() const { return mStartCallback.fn; }
  Interpolation& SetStartCallback(Callback cb) {
    mStartCallback.Set(std::move(cb));
    return *this;
  }
  const Callback& UpdateCallback() const { return mUpdateCallback.fn; }
  Interpolation& SetUpdateCallback(Callback cb) {
    mUpdateCallback.Set(std::move(cb));
    mHasUpdateCallback = static_cast<bool>(mUpdateCallback.fn);
    return *this;
  }
  /// Stored only: nothing pauses a single interpolation.
  Interpolation& SetPauseCallback(Callback cb) {
    mPauseCallback.Set(std::move(cb));
    return *this;
  }
  /// The completion handlers, in the order they were added.
  const std::vector<Callback>& CompleteCallback() const { return mCompleteCallback.fns; }
  /// Replaces every completion handler by `cb` (none when empty).
  Interpolation& SetCompleteCallback(Callback cb) {
    mCompleteCallback.Set(std::move(cb));
    return *this;
  }
  const Callback& TerminateCallback() const { return mTerminateCallback.fn; }
  Interpolation& SetTerminateCallback(Callback cb) {
    mTerminateCallback.Set(std::move(cb));
    return *this;
  }

  // ---- State
  /// The bound object, or null when none was bound or it has been destroyed.
  qe::GameObject* BoundObject() const { return BoundAlive() ? mBoundObject : nullptr; }
  bool IsCached() const { return mIsCached; }
  bool IsPlaying() const { return mIsPlaying; }
  bool IsTerminated() const { return mIsTerminated; }
  bool IsStarted() const { return mIsStarted; }
  const T& StartValue() const { return mStartValue; }
  const T& EndValue() const { return mEndValue; }
  bool IsDisableOnHide() const { return mDisableOnHide; }
  bool IsDisableOnPause() const { return mDisableOnPause; }
  EaseTypes EaseType() const { return mEaseType; }
  RotationModes RotationMode() const { return mRotationMode; }
  float Duration() const { return mDuration; }
  int RepeatCount() const { return mRepeatCount; }
  float StartDelay() const { return mStartDelay; }
  float RepeatInterval() const { return mRepeatInterval; }
  LoopTypes LoopType() const { return mLoopType; }
  bool HasBoundObject() const { return mHasBoundObject; }
  /// Seconds into the current cycle as of the latest step.
  float CurrentTime() const { return mCurrentTime; }

  /// Internal (run loop): sets the value at normalised `time` when playing.
  [[gnu::always_inline]] void Interpolate(float time) {
    if (!mIsPlaying) return;
    mCurrentTime = mDuration * time;
    if constexpr (std::is_same_v<T, float>) {
      // Floats evaluate their curve in place: the same code as Easing::Ease<float>.
      if (mEaseType != EaseTypes::Custom) {
        const float value = easing_equation::Equation(mEaseType, mStartValue, mEndValue, time);
        if (mSetter) mSetter(value);
        return;
      }
    }
    static const MotionCurve kNoCurve;
    const MotionCurve& curve = mEaseType == EaseTypes::Custom && mCustomEase ? mCustomEase : kNoCurve;
    T value = Easing::Ease<T>(mEaseType, mStartValue, mEndValue, time, curve, mRotationMode);
    if (mSetter) mSetter(std::move(value));
  }

  /// Internal (runner): one frame of run `run` — the run loop below.
  bool Advance(std::uint64_t run, const RunClock& clock) override;

  /// Internal (run loop): the activity test, stored in IsPlaying.
  bool CanBeInterpolated() {
    bool result = true;
    if (mDisableOnHide && mHasBoundObject && mBoundObject && BoundAlive()) {
      result = mBoundObject->activeSelf() &&
               Extensions::NodeExtensions::TrueForAllParent(
                   mBoundObject->transform(), [](const qe::Transform& t) { return t.gameObject().activeSelf(); });
    }
    mIsPlaying = result;
    return result;
  }

 private:
  friend class LumoraEngine::Lumora;
  friend class InterpolationPool<T>;

  /// A callback slot. `epoch` counts replacements, so that a handler which replaced
  /// its own slot while running is not put back over the new one.
  struct Slot {
    Callback fn;
    unsigned epoch = 0;
    void Set(Callback f) {
      fn = std::move(f);
      ++epoch;
    }
  };
  struct ListSlot {
    std::vector<Callback> fns;
    unsigned epoch = 0;
    void Add(Callback f) {
      if (f) fns.push_back(std::move(f));
    }
    void Set(Callback f) {
      fns.clear();
      Add(std::move(f));
      ++epoch;
    }
  };

  Interpolation(T from, T to, float duration, Setter setter) {
    mLastTimeScale = 1.f;
    Reset(std::move(from), std::move(to), duration, std::move(setter));
  }

  bool BoundAlive() const { return detail::IsBoundObjectAlive(mBoundObject, mBoundId); }

  // The handler runs from a local, so it may replace its slot, terminate or reset the
  // interpolation without destroying the function that is running.
  void Invoke(Slot& slot) {
    if (!slot.fn) return;
    Callback running = std::move(slot.fn);
    slot.fn = nullptr;
    const unsigned epoch = slot.epoch;
    running(*this);
    if (slot.epoch == epoch) slot.fn = std::move(running);
  }
  void Invoke(ListSlot& slot) {
    if (slot.fns.empty()) return;
    std::vector<Callback> running = std::move(slot.fns);
    slot.fns.clear();
    const unsigned epoch = slot.epoch;
    for (Callback& cb : running) cb(*this);
    if (slot.epoch != epoch) return;  // replaced meanwhile: keep the new handlers
    for (Callback& cb : slot.fns) running.push_back(std::move(cb));  // added meanwhile: after
    slot.fns = std::move(running);
  }

  enum class Phase : unsigned char { StartDelay, Stepping, Interval };
  static constexpr std::uintptr_t kLine = 64;  ///< cache line

  /// Internal (Lumora::StartInterpolation): the run loop's state at its beginning, with
  /// the start delay armed from `clock`.
  void ArmRun(const RunClock& clock) {
    mTimer = 0.f;
    mLoopCount = 0;
    mWaitedFrame = false;
    WaitFrom(clock, Phase::StartDelay, mStartDelay);
  }
  /// Waits `seconds` of real time, resuming no earlier than the next frame (at once
  /// being impossible, a wait of 0 or less is one frame).
  void WaitFrom(const RunClock& clock, Phase phase, float seconds) {
    mPhase = phase;
    mWaitFrame = clock.frame;
    mWaitUntil = seconds > 0.f ? clock.now + double(seconds) : -std::numeric_limits<double>::infinity();
  }
  bool WaitOver(const RunClock& clock) const { return clock.frame > mWaitFrame && clock.now + 1e-9 >= mWaitUntil; }

  /// The run loop past its wait (every case of Advance but the plain step).
  [[gnu::noinline]] bool AdvanceWaited(std::uint64_t run, const RunClock& clock);
  /// Moves the cycle's time on by this frame and sets the value there.
  [[gnu::always_inline]] void StepCycle(const RunClock& clock) {
    const float delta = mDisableOnPause || clock.delta != 0.f ? clock.delta : clock.unscaledDelta;
    mTimer += delta * mTimeScale;
    Interpolate(mTimer / mDuration);
  }
  /// StepCycle, then the update handler. False when a handler handed the instance to
  /// another run (this run must leave it alone).
  [[gnu::always_inline]] bool StepCycleAndUpdate(std::uint64_t run, const RunClock& clock) {
    StepCycle(clock);
    if (mRun != run) return false;
    if (mHasUpdateCallback) {
      Invoke(mUpdateCallback);
      if (mRun != run) return false;
    }
    return true;
  }

  /// The editor-time driver of one run (defined in lumora.h).
  static qe::Routine EditorDriver(std::shared_ptr<Interpolation> self, std::uint64_t run);

  // ---- What every step of a running interpolation reads or writes, together at the
  // front: a float interpolation's step touches the object's first two cache lines only,
  // so ten thousand running ones stay within the caches.
  std::uint64_t mRun = 0;     ///< changes on every Start and Reset; a run loop drives only its own run
  long long mWaitFrame = 0;   ///< a wait ends no earlier than the frame after this one
  double mWaitUntil = 0;      ///< ... and not before this real time
  float mTimer = 0.f;         ///< seconds into the current cycle
  float mDuration = 0.f;
  float mTimeScale = 1.f;     ///< TimeScale
  float mCurrentTime = 0.f;
  EaseTypes mEaseType = EaseTypes::Linear;
  Phase mPhase = Phase::StartDelay;
  bool mWaitedFrame = false;  ///< the current cycle waited at least one frame
  bool mHasBoundObject = false;
  bool mIsTerminated = false;
  bool mIsPlaying = false;
  bool mDisableOnPause = true;
  bool mDisableOnHide = true;
  /// False only while the update slot is empty, so a step without one never reaches it.
  bool mHasUpdateCallback = false;
  RotationModes mRotationMode = RotationModes::Around360;
  T mStartValue{};
  T mEndValue{};
  Setter mSetter;

  // ---- Read at the ends of cycles, by the activity test of bound ones, or by callers.
  std::uint64_t mBoundId = 0;  ///< id of the bound object when bound
  qe::GameObject* mBoundObject = nullptr;  ///< null whenever mHasBoundObject is false
  int mLoopCount = 0;          ///< cycles completed (not counted for endless runs)
  int mRepeatCount = 0;
  bool mInPool = false;        ///< on its pool's stack, so it is never pushed twice
  bool mIspaused = false;
  bool mIsStarted = false;
  bool mIsCached = false;
  const std::type_info* mType = nullptr;
  float mStartDelay = 0.f;
  float mRepeatInterval = 0.f;
  float mLastTimeScale = 1.f;
  LoopTypes mLoopType = LoopTypes::Restart;
  MotionCurve mCustomEase;
  Slot mStartCallback;
  Slot mUpdateCallback;
  Slot mPauseCallback;
  ListSlot mCompleteCallback;
  Slot mTerminateCallback;
};

// The run loop, one frame per call. A run waits its start delay (real time), runs
// StartCallback, then repeats cycles: it steps every frame until the cycle's time reaches
// the duration, counts the cycle, swaps the values for Reverse loops, runs
// CompleteCallback and waits the repeat interval (real time), until RepeatCount + 1
// cycles ran (endless for -1, none below -1); then it terminates. While the activity
// test fails the cycle's time stands still. A bound run terminates as soon as its object
// is destroyed, so no handler but TerminateCallback runs after that. A run leaves the
// instance alone as soon as a newer run or a reuse took it over (mRun changed), which is
// checked after everything that may call back into user code.
template <typename T>
bool Interpolation<T>::Advance(std::uint64_t run, const RunClock& clock) {
  if (mRun != run) return false;
  if (!WaitOver(clock)) return true;
  // Most frames of most runs: an unbound run inside its cycle takes one step. This is
  // the path the loop below takes for it, without the loop's other cases.
  if (mPhase == Phase::Stepping && !mHasBoundObject && mTimer < mDuration && !mIsTerminated) {
    mWaitedFrame = true;
    mIsPlaying = true;  // the activity test of a run without a bound object
    if (!StepCycleAndUpdate(run, clock)) return false;
    WaitFrom(clock, Phase::Stepping, 0.f);
    return true;
  }
  return AdvanceWaited(run, clock);
}

template <typename T>
bool Interpolation<T>::AdvanceWaited(std::uint64_t run, const RunClock& clock) {
  // A bound run ends once its object is gone, before any handler could reach it.
  if (mHasBoundObject && !BoundAlive()) {
    Terminate();
    return false;
  }
  bool cycleTest = true;
  switch (mPhase) {
    case Phase::StartDelay:
      Invoke(mStartCallback);
      if (mRun != run) return false;
      break;
    case Phase::Stepping:
      mWaitedFrame = true;
      cycleTest = false;  // back inside the cycle
      break;
    case Phase::Interval: break;
  }
  for (;;) {
    if (cycleTest) {
      if (mRepeatCount != -1 && mLoopCount > mRepeatCount) {
        Terminate();
        return false;
      }
      mTimer = 0.f;
      mWaitedFrame = false;
    }
    cycleTest = true;
    // Checked again on every pass: a handler of this frame may have destroyed the object.
    if (mHasBoundObject && !BoundAlive()) {
      Terminate();
      return false;
    }
    if (mTimer < mDuration) {
      if (mIsTerminated) return false;  // terminated while waiting: the run just ends
      if (CanBeInterpolated() && !StepCycleAndUpdate(run, clock)) return false;
      WaitFrom(clock, Phase::Stepping, 0.f);
      return true;
    }
    if (mIsTerminated) return false;
    if (mRepeatCount != -1) ++mLoopCount;
    if (mLoopType == LoopTypes::Reverse) Reverse();
    Invoke(mCompleteCallback);
    if (mRun != run) return false;
    // A cycle that never waited a frame (duration 0) waits one, so that an endless run
    // still hands the frame back; otherwise the next cycle starts in this frame.
    if (mRepeatInterval > 0.f || !mWaitedFrame) {
      WaitFrom(clock, Phase::Interval, mRepeatInterval);
      return true;
    }
  }
}

}  // namespace LumoraEngine::Interpolations
