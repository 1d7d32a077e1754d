#pragma once
// The tween runner: an engine system that owns every tween, sequence and delayed call
// and advances them once per frame in OnAnimate (after Update and the routines), on
// scaled time or, per tween, on real time. Records are pooled and reused, so a steady
// frame allocates nothing. Add it once: engine.AddSystem<TweenSystem>().
//
// Tweens start on their own at the next step after creation; their start value is read
// then (after any delay), not when they are created. Callbacks may kill any tween,
// including their own, and create new ones; tweens created during a step first move
// in the next one.
//
// Order within a step: starts, callbacks and completions keep creation order, and a
// callback sees every tween made before its own already moved in that step and none made
// after it. Between two such moments the running tweens without callbacks move curve by
// curve; those that share a target (SetTarget, which every shortcut sets) still move in
// creation order among themselves, so the newer of two tweens on one value wins. Two
// target-less tweens (To, FromTo) on different curves that drive the same value at once
// leave the one on the later curve's value (in Ease order).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace qe {

class Engine;

/// How a value type maps to float channels (float, Vec2, Vec3, Color).
template <typename T>
struct TweenChannels;
template <>
struct TweenChannels<float> {
  static constexpr int kCount = 1;
  static void Pack(float v, float* c) { c[0] = v; }
  static float Unpack(const float* c) { return c[0]; }
};
template <>
struct TweenChannels<Vec2> {
  static constexpr int kCount = 2;
  static void Pack(Vec2 v, float* c) { c[0] = v.x, c[1] = v.y; }
  static Vec2 Unpack(const float* c) { return {c[0], c[1]}; }
};
template <>
struct TweenChannels<Vec3> {
  static constexpr int kCount = 3;
  static void Pack(Vec3 v, float* c) { c[0] = v.x, c[1] = v.y, c[2] = v.z; }
  static Vec3 Unpack(const float* c) { return {c[0], c[1], c[2]}; }
};
template <>
struct TweenChannels<Color> {
  static constexpr int kCount = 4;
  static void Pack(Color v, float* c) { c[0] = v.r, c[1] = v.g, c[2] = v.b, c[3] = v.a; }
  static Color Unpack(const float* c) { return {c[0], c[1], c[2], c[3]}; }
};

template <typename T>
concept TweenValue = requires { TweenChannels<T>::kCount; };

class TweenSystem : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The engine's tween system; null, with a console error, when none was added.
  static TweenSystem* Of(Engine& engine);
  /// That of Engine::CurrentOrNull().
  static TweenSystem* Current();

  // ---- Creation
  /// Tweens a value read by `getter` and written by `setter` to `end`:
  ///   tweens.To([&] { return img.color(); }, [&](Color c) { img.SetColor(c); }, Color::Clear(), 0.35f);
  /// The value type is that of `end` (float, Vec2, Vec3 or Color).
  template <typename G, typename S, typename T>
    requires TweenValue<T> && std::is_invocable_r_v<T, G&> && std::is_invocable_v<S&, T>
  Tween To(G getter, S setter, T end, float duration) {
    float e[4];
    TweenChannels<T>::Pack(end, e);
    return ToChannels(
        TweenChannels<T>::kCount,
        [g = std::move(getter)](float* out) mutable { TweenChannels<T>::Pack(g(), out); },
        [s = std::move(setter)](const float* in) mutable { s(TweenChannels<T>::Unpack(in)); }, e, duration);
  }
  /// Tweens from a given value instead of reading one.
  template <typename S, typename T>
    requires TweenValue<T> && std::is_invocable_v<S&, T>
  Tween FromTo(S setter, T from, T to, float duration) {
    return To([from] { return from; }, std::move(setter), to, duration);
  }
  /// The channel form that every typed tween and shortcut goes through.
  Tween ToChannels(int channels, ChannelGetter getter, ChannelSetter setter, const float* end, float duration);
  /// A random walk of `strength` around the value read at start, in its x and y channels,
  /// `vibrato` corners per second, each turning away from the previous direction by up
  /// to `randomness` degrees; it ends on the start value (shrinking towards it with
  /// `fadeOut`). Linear unless SetEase says otherwise.
  Tween Shake(ChannelGetter getter, ChannelSetter setter, float duration, float strength, float vibrato,
              float randomness, bool snapping, bool fadeOut);
  /// An empty sequence; fill it before the next step.
  Sequence NewSequence();
  /// Calls `fn` after `delay` seconds (scaled time, or real time). The call is a tween:
  /// Kill cancels it, KillAll too.
  Tween DelayedCall(float delay, TweenCallback fn, bool realTime = false);

  // ---- Control
  /// Kills every tween, sequence and pending delayed call; returns how many. With
  /// `complete`, each first jumps to its end and runs OnComplete (delayed calls fire).
  int KillAll(bool complete = false);
  /// Kills the tweens and sequences whose target or linked object is `target`.
  int Kill(const void* target, bool complete = false);
  /// Top-level tweens, sequences and delayed calls still alive.
  int ActiveCount() const;

  /// Advances everything by one frame (OnAnimate calls it; benchmarks call it directly).
  void Step(float scaledDelta, float unscaledDelta);

  void OnAnimate(Engine& engine) override;
  void OnObjectDestroyed(Engine& engine, GameObject& object) override;

 private:
  friend class Tween;
  friend class Sequence;
  using Record = tween_detail::Record;
  using Extra = tween_detail::Extra;
  // Slots live in fixed blocks that never move (callbacks may hold a record while others
  // are made). Hot records and cold parts are separate blocks, so the hot ones a step walks
  // sit next to each other, not between cold data.
  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  /// One stepped record in the step order: its slot, and its place in m_active (creation
  /// order), by which the general path's records split the curve loops into stretches.
  struct OrderEntry {
    std::uint32_t slot;
    std::uint32_t active;
  };

  struct Found {
    TweenSystem* sys = nullptr;
    Record* rec = nullptr;
  };
  static TweenSystem* FromSerial(std::uint32_t serial);
  /// The system and live record a handle names; both null for a dead handle.
  static Found Find(const Tween& handle);
  static Found FindSequence(const Tween& handle);
  Record& Hot(std::uint32_t slot) { return m_hot[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  Extra& Cold(std::uint32_t slot) { return m_cold[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  const Record& Hot(std::uint32_t slot) const { return m_hot[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  const Extra& Cold(std::uint32_t slot) const { return m_cold[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  /// Asks the memory for both cache lines of a hot record a step will reach soon.
  void Prefetch(std::uint32_t slot) const {
    const char* at = reinterpret_cast<const char*>(&Hot(slot));
    __builtin_prefetch(at, 1, 2);
    __builtin_prefetch(at + 64, 0, 2);
  }
  /// Record::Refresh, noting when the record moves to another part of the step order, and
  /// when, during a step, one other than the record being stepped is to be stepped
  /// differently (see Step).
  void Refresh(Record& r) {
    const std::uint8_t before = r.run;
    r.Refresh();
    if (r.run == before) return;
    m_orderDirty = true;
    if (r.run != tween_detail::kSkipRun && &r != m_current) m_reorder = true;
  }
  /// The live record a handle names, or null.
  Record* Resolve(const Tween& handle);
  Tween HandleOf(std::uint32_t slot) { return Tween(m_serial, slot, Cold(slot).generation); }

  std::uint32_t Allocate(tween_detail::Kind kind);
  /// Sorts the stepped records of m_active by how the step takes them (counting sort, so
  /// creation order holds within each curve) into m_order and m_runBegin.
  void BuildOrder();
  /// The targets of the curve loops' records, counted while BuildOrder runs (open
  /// addressing in m_targetTable, which has room for twice the slots).
  std::size_t TargetPlace(const void* target) const;
  void CountTarget(const void* target);
  bool TargetShared(const void* target) const;
  /// Steps the records of m_order[k, e), all on curve E, that were made before m_active's
  /// place `bound`; returns the first entry it left.
  template <int E>
  std::uint32_t StepCurve(std::uint32_t k, std::uint32_t e, std::uint32_t bound, double scaled, double unscaled);
  /// For the elastic curves (a power of two and a sine each): from m_order[k], gathers the
  /// records before `bound` that stay strictly inside their cycle (up to a block of them),
  /// evaluates the curve for all of them in one loop, then applies them in order. Returns
  /// the first entry it left to StepCurve.
  template <int E>
  std::uint32_t StepGathered(std::uint32_t k, std::uint32_t e, std::uint32_t bound, double scaled, double unscaled);
  /// Steps a record that is not on a curve's plain path (loops other than Restart,
  /// snapping, shaped curves, update callbacks, shakes, sequences, calls), or one that
  /// starts, reaches its cycle's end or sits on it this frame.
  void StepGeneral(std::uint32_t slot, double scaled, double unscaled);
  /// Steps m_active[from, count) one by one in creation order, each as it stands.
  void StepInCreationOrder(std::size_t from, std::size_t count, double scaled, double unscaled);
  using StepCurveFn = std::uint32_t (TweenSystem::*)(std::uint32_t, std::uint32_t, std::uint32_t, double, double);
  /// The curve loop of every curve, by its number.
  template <std::size_t... E>
  static constexpr std::array<StepCurveFn, sizeof...(E)> MakeStepCurves(std::index_sequence<E...>);
  /// Plays a top-level record up to its elapsed time, cycle end by cycle end.
  void Advance(std::uint32_t slot);
  void Startup(std::uint32_t slot);
  /// Shows a record at time `t` of its own timeline (delay excluded).
  void Render(std::uint32_t slot, double t);
  /// Shows a record at `fraction` (0..1) through cycle `cycle`.
  void RenderAt(std::uint32_t slot, std::int64_t cycle, float fraction);
  void RenderValueAt(Record& r, std::uint32_t slot, std::int64_t cycle, float fraction);
  /// RenderValueAt without its checks, for records known to be attached and to have a setter.
  void ApplyValue(Record& r, std::uint32_t slot, std::int64_t cycle, float fraction);
  void RenderSequenceAt(std::uint32_t slot, std::int64_t cycle, float fraction);
  /// Shows every child of a sequence at timeline position `pos`.
  void RenderItems(std::uint32_t slot, double pos);
  /// Shows a sequence's child at its local time, firing its callbacks when moving forward.
  void GotoChild(std::uint32_t slot, double local);
  void ShiftChildren(std::uint32_t sequenceSlot, double runs);
  void KillRecord(std::uint32_t slot, bool complete);
  void MarkKilled(std::uint32_t slot);
  void FreeTree(std::uint32_t slot);
  void Collect();
  /// Delay plus every cycle.
  double FullLength(std::uint32_t slot) const;
  /// Sets the inline step's cycle bounds from the cycle count.
  void OpenWindow(std::uint32_t slot);
  void RefreshSequenceLength(std::uint32_t slot);
  /// Puts a top-level record into a sequence at `at`; false (with a console line) if it can't be.
  bool AddToSequence(std::uint32_t sequenceSlot, const Tween& child, double at);
  void Fire(std::uint32_t slot, TweenCallback Extra::*which);

  std::uint32_t m_serial;
  std::vector<std::unique_ptr<Record[]>> m_hot;
  std::vector<std::unique_ptr<Extra[]>> m_cold;
  std::uint32_t m_slotCount = 0;       ///< slots handed out so far (free or not)
  std::vector<std::uint32_t> m_free;   ///< slots to reuse, last freed first
  std::vector<std::uint32_t> m_active; ///< top-level records in creation order
  /// The step order: the stepped records of m_active grouped by Record::run (each curve,
  /// then the general path), creation order within each group; rebuilt when m_orderDirty.
  std::vector<OrderEntry> m_order;
  /// Where each group of m_order begins; group kEaseCount is the general path.
  std::array<std::uint32_t, kEaseCount + 2> m_runBegin{};
  std::vector<std::uint8_t> m_orderRuns;  ///< scratch of BuildOrder
  struct TargetCount {
    const void* target = nullptr;
    std::uint32_t count = 0;
  };
  std::vector<TargetCount> m_targetTable;  ///< scratch of BuildOrder, empty between builds
  std::vector<std::size_t> m_targetPlaces;  ///< the entries of m_targetTable in use
  /// The curves that have records in m_order, and how many.
  std::array<std::uint8_t, kEaseCount> m_liveCurves{};
  std::size_t m_liveCurveCount = 0;
  bool m_orderDirty = true;
  /// During a step: a callback changed how another record is to be stepped, so the rest of
  /// the step goes in creation order record by record.
  bool m_reorder = false;
  const Record* m_current = nullptr;  ///< the record the general path is stepping
  int m_suppressNested = 0;            ///< > 0: jumping to an end, inner callbacks stay quiet
  /// Counts the changes made to records other than by the step's own writes (handle calls,
  /// kills, new records, destroyed objects): a gathered block stops applying its plan once
  /// a setter or callback changed anything.
  std::uint64_t m_changes = 0;
  /// Corner lists that a shake takes when it starts and gives back when its record is
  /// freed, so that shaking (the fail sequence's camera) allocates nothing once the system
  /// exists. A shake with more corners than a pooled list holds, or more shakes at once
  /// than the pool has lists, makes its own.
  std::vector<std::vector<Vec2>> m_shakeLists;
  bool m_stepping = false;
  bool m_collect = false;              ///< something died or went into a sequence since the last collection
};

}  // namespace qe
