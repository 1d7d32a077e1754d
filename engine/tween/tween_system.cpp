#include "engine/tween/tween_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/ease_inline.h"

namespace qe {

using namespace tween_detail;

namespace {

/// Frame deltas are floats; sums of them miss exact ends by about this much.
constexpr double kEps = 1e-6;
/// A frame far longer than a cycle finishes at most this many cycles; the rest is dropped.
constexpr int kMaxCyclesPerStep = 64;
constexpr int kMaxShakeCorners = 1000;
// Shakes the pool serves without allocating: a few at once, of up to 64 corners (a shake
// of 10 corners a second for up to six seconds).
constexpr std::size_t kPooledShakeLists = 4;
constexpr std::size_t kPooledShakeCorners = 64;

struct LiveSystem {
  std::uint32_t serial;
  TweenSystem* system;
};
std::vector<LiveSystem>& LiveSystems() {
  static std::vector<LiveSystem> live;
  return live;
}
std::uint32_t g_nextSerial = 1;

double SafeSeconds(float seconds, const char* what) {
  if (seconds >= 0.f && std::isfinite(seconds)) return seconds;
  LogWarning("Tween {} {} is not a non-negative number of seconds; using 0", what, seconds);
  return 0;
}

struct CyclePoint {
  std::int64_t index;
  float fraction;  ///< progress through that cycle, 0..1, before the yoyo mirror
};

/// Which cycle time `t` falls in. A time exactly on a cycle end counts as the end of
/// that cycle, so callbacks at a cycle end see its end value. Zero-length cycles are all
/// at their end; `zeroIndex` says which one.
CyclePoint CycleAt(double t, double length, std::int32_t loops, std::int64_t zeroIndex) {
  if (length <= 0) return {zeroIndex, 1.f};
  std::int64_t k = static_cast<std::int64_t>(std::ceil(t / length - 1e-9)) - 1;
  if (k < 0) k = 0;
  if (loops > 0 && k > loops - 1) k = loops - 1;
  const double f = (t - static_cast<double>(k) * length) / length;
  return {k, static_cast<float>(std::clamp(f, 0.0, 1.0))};
}

std::int64_t CyclesDoneAt(const Record& r, const Extra& x, double t) {
  if (t < 0) return 0;
  const std::int64_t loops = std::max(1, r.loops);
  if (x.duration <= 0) return loops;
  return std::min<std::int64_t>(loops, static_cast<std::int64_t>(std::floor((t + kEps) / x.duration)));
}

/// How many times one full run of a record moves its value by its change.
double NetRuns(const Record& r) {
  const int loops = std::max(1, r.loops);
  switch (r.Loop()) {
    case LoopType::Incremental: return loops;
    case LoopType::Yoyo: return loops % 2;
    case LoopType::Restart: break;
  }
  return 1;
}

Vec2 ShakeOffset(const std::vector<Vec2>& corners, float e) {
  if (corners.size() < 2) return {};
  const int segments = static_cast<int>(corners.size()) - 1;
  const float u = std::clamp(e, 0.f, 1.f) * static_cast<float>(segments);
  const int k = std::min(static_cast<int>(u), segments - 1);
  return Lerp(corners[k], corners[k + 1], u - static_cast<float>(k));
}

void BuildShake(Extra& x, double duration, std::vector<std::vector<Vec2>>& pooledLists) {
  const int segments =
      std::clamp(static_cast<int>(std::lround(x.shakeVibrato * duration)), 2, kMaxShakeCorners);
  const auto corners = static_cast<std::size_t>(segments) + 1;
  if (x.shakePoints.capacity() < corners && !pooledLists.empty() && pooledLists.back().capacity() >= corners) {
    x.shakePoints.swap(pooledLists.back());
    pooledLists.pop_back();
  }
  const float randomness = std::clamp(x.shakeRandomness, 0.f, 180.f);
  Random& rnd = SharedRandom();
  x.shakePoints.clear();
  x.shakePoints.push_back({});
  float angle = rnd.Range(0.f, 360.f);
  for (int i = 1; i < segments; ++i) {
    // Each corner heads roughly back across the start, turned by up to `randomness`.
    if (i > 1) angle += 180.f + rnd.Range(-randomness, randomness);
    const float size = x.shakeFadeOut ? x.shakeStrength * static_cast<float>(segments - i) / static_cast<float>(segments)
                                      : x.shakeStrength;
    x.shakePoints.push_back({std::cos(angle * kDeg2Rad) * size, std::sin(angle * kDeg2Rad) * size});
  }
  x.shakePoints.push_back({});
}

}  // namespace

// ---------------------------------------------------------------- life

TweenSystem::TweenSystem() : m_serial(g_nextSerial++) {
  LiveSystems().push_back({m_serial, this});
  // Room for the lists that freed records give back too, so returning one never allocates.
  m_shakeLists.reserve(kPooledShakeLists * 4);
  m_shakeLists.resize(kPooledShakeLists);
  for (auto& list : m_shakeLists) list.reserve(kPooledShakeCorners);
}

TweenSystem::~TweenSystem() {
  std::erase_if(LiveSystems(), [this](const LiveSystem& s) { return s.system == this; });
}

TweenSystem* TweenSystem::FromSerial(std::uint32_t serial) {
  if (serial == 0) return nullptr;
  for (const LiveSystem& s : LiveSystems())
    if (s.serial == serial) return s.system;
  return nullptr;
}

TweenSystem::Found TweenSystem::Find(const Tween& handle) {
  TweenSystem* sys = FromSerial(handle.m_system);
  Record* rec = sys ? sys->Resolve(handle) : nullptr;
  if (!rec) return {};
  ++sys->m_changes;  // the caller may change the record
  return {sys, rec};
}

TweenSystem::Found TweenSystem::FindSequence(const Tween& handle) {
  Found f = Find(handle);
  if (f.rec && f.rec->kind != tween_detail::Kind::Sequence) {
    LogWarning("Sequence call on a tween that is not a sequence; ignored");
    return {};
  }
  return f;
}

TweenSystem* TweenSystem::Of(Engine& engine) {
  TweenSystem* s = engine.GetSystem<TweenSystem>();
  if (!s) LogError("No tween system in this engine: add one with engine.AddSystem<TweenSystem>(); tween skipped");
  return s;
}

TweenSystem* TweenSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) {
    LogError("No engine is running; tweens are skipped");
    return nullptr;
  }
  return Of(*e);
}

// ---------------------------------------------------------------- records

TweenSystem::Record* TweenSystem::Resolve(const Tween& handle) {
  if (handle.m_system != m_serial || handle.m_slot >= m_slotCount) return nullptr;
  Record& r = Hot(handle.m_slot);
  if (!r.inUse || r.killed || Cold(handle.m_slot).generation != handle.m_generation) return nullptr;
  return &r;
}

std::uint32_t TweenSystem::Allocate(Kind kind) {
  std::uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    if ((m_slotCount & (kChunkSize - 1)) == 0) {
      m_hot.push_back(std::make_unique<Record[]>(kChunkSize));
      m_cold.push_back(std::make_unique<Extra[]>(kChunkSize));
      // Every slot of a new chunk gets room for a typical sequence now, and the free list
      // and the step's lists for all of them, so that reusing slots later allocates nothing.
      for (std::uint32_t i = 0; i < kChunkSize; ++i) m_cold.back()[i].items.reserve(8);
      const std::size_t room = m_slotCount + kChunkSize;
      m_free.reserve(room);
      m_active.reserve(room);
      m_order.reserve(room);
      m_orderRuns.reserve(room);
      std::size_t table = 1;
      while (table < 2 * room) table *= 2;
      m_targetTable.assign(table, TargetCount{});
      m_targetPlaces.reserve(room);
    }
    slot = m_slotCount++;
  }
  ++m_changes;
  Record& r = Hot(slot);
  r.inUse = true;
  r.kind = kind;
  r.Refresh();
  m_active.push_back(slot);
  m_orderDirty = true;
  return slot;
}

void TweenSystem::MarkKilled(std::uint32_t slot) {
  Record& r = Hot(slot);
  r.killed = true;
  Refresh(r);
  m_collect = true;
  ++m_changes;
  if (r.kind == Kind::Sequence)
    for (const Item& it : Cold(slot).items) MarkKilled(it.slot);
}

void TweenSystem::FreeTree(std::uint32_t slot) {
  Record& r = Hot(slot);
  Extra& x = Cold(slot);
  for (const Item& it : x.items) FreeTree(it.slot);
  r = Record{};
  // Reset field by field so the vectors keep their capacity for the next user.
  x.generation = x.generation + 1 == 0 ? 1 : x.generation + 1;
  x.duration = 0;
  x.delay = 0;
  x.parent = kNoSlot;
  x.overshoot = kDefaultOvershoot;
  x.period = 0.f;
  x.lastLocal = kNever;
  x.target = nullptr;
  x.link = nullptr;
  x.getter.Reset();
  x.onUpdate.Reset();
  x.onStepComplete.Reset();
  x.onComplete.Reset();
  x.items.clear();
  x.calls.clear();
  x.lastInsert = 0;
  x.lastPosition = kNever;
  x.lastCycle = 0;
  x.shiftedCycles = 0;
  x.shakePoints.clear();
  if (x.shakePoints.capacity() > 0 && m_shakeLists.size() < m_shakeLists.capacity())
    m_shakeLists.push_back(std::exchange(x.shakePoints, {}));
  m_free.push_back(slot);
}

void TweenSystem::Collect() {
  if (!m_collect) return;
  m_collect = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_active.size(); ++i) {
    const std::uint32_t slot = m_active[i];
    const Record& r = Hot(slot);
    if (!r.inUse || r.nested) continue;  // freed with its sequence, or now inside one
    if (r.killed) {
      FreeTree(slot);
      continue;
    }
    m_active[kept++] = slot;
  }
  if (kept != m_active.size()) m_orderDirty = true;  // places in m_active moved
  m_active.resize(kept);
}

double TweenSystem::FullLength(std::uint32_t slot) const {
  const Extra& x = Cold(slot);
  return x.delay + x.duration * std::max(1, Hot(slot).loops);
}

void TweenSystem::OpenWindow(std::uint32_t slot) {
  Record& r = Hot(slot);
  const Extra& x = Cold(slot);
  r.cycleBegin = x.delay + x.duration * static_cast<double>(r.completed);
  r.cycleEnd = r.cycleBegin + x.duration - kEps;
}

void TweenSystem::Fire(std::uint32_t slot, TweenCallback Extra::*which) {
  Extra& x = Cold(slot);
  // Held outside the record while it runs, so the callback may replace itself safely.
  TweenCallback fn = std::move(x.*which);
  if (!fn) return;
  fn();
  if (!(x.*which) && !Hot(slot).killed) x.*which = std::move(fn);
}

// ---------------------------------------------------------------- creation

Tween TweenSystem::ToChannels(int channels, ChannelGetter getter, ChannelSetter setter, const float* end, float duration) {
  if (channels < 1 || channels > 4 || !end || !setter) {
    LogError("Tween of {} channels {}; a tween needs a setter and drives 1 to 4 float channels", channels,
             setter ? "asked for" : "without a setter");
    return {};
  }
  const std::uint32_t slot = Allocate(Kind::Value);
  Record& r = Hot(slot);
  Extra& x = Cold(slot);
  r.channels = static_cast<std::uint8_t>(channels);
  x.duration = SafeSeconds(duration, "duration");
  r.setter = std::move(setter);
  x.getter = std::move(getter);
  std::copy(end, end + channels, x.end);
  return HandleOf(slot);
}

Tween TweenSystem::Shake(ChannelGetter getter, ChannelSetter setter, float duration, float strength, float vibrato,
                         float randomness, bool snapping, bool fadeOut) {
  if (!setter) {
    LogError("Shake without a setter; skipped");
    return {};
  }
  const std::uint32_t slot = Allocate(Kind::Shake);
  Record& r = Hot(slot);
  Extra& x = Cold(slot);
  r.channels = 4;
  r.ease = static_cast<std::uint8_t>(Ease::Linear);
  r.snapping = snapping;
  Refresh(r);
  x.duration = SafeSeconds(duration, "duration");
  r.setter = std::move(setter);
  x.getter = std::move(getter);
  x.shakeStrength = std::isfinite(strength) ? strength : 0.f;
  x.shakeVibrato = std::isfinite(vibrato) ? std::max(0.f, vibrato) : 0.f;
  x.shakeRandomness = std::isfinite(randomness) ? randomness : 0.f;
  x.shakeFadeOut = fadeOut;
  return HandleOf(slot);
}

Sequence TweenSystem::NewSequence() {
  const std::uint32_t slot = Allocate(Kind::Sequence);
  Hot(slot).ease = static_cast<std::uint8_t>(Ease::Linear);
  Refresh(Hot(slot));
  return Sequence(m_serial, slot, Cold(slot).generation);
}

Tween TweenSystem::DelayedCall(float delay, TweenCallback fn, bool realTime) {
  const std::uint32_t slot = Allocate(Kind::Call);
  Record& r = Hot(slot);
  Cold(slot).duration = SafeSeconds(delay, "delay");
  r.realTime = realTime;
  r.hasComplete = static_cast<bool>(fn);
  Cold(slot).onComplete = std::move(fn);
  return HandleOf(slot);
}

bool TweenSystem::AddToSequence(std::uint32_t sequenceSlot, const Tween& child, double at) {
  Record& s = Hot(sequenceSlot);
  Record* c = Resolve(child);
  if (!c) {
    LogWarning("Sequence: the tween to add has ended or belongs to another tween system; left out");
    return false;
  }
  if (child.m_slot == sequenceSlot) {
    LogWarning("Sequence: a sequence cannot contain itself; left out");
    return false;
  }
  if (c->nested) {
    LogWarning("Sequence: the tween is already inside a sequence; left out");
    return false;
  }
  if (s.started) {
    LogWarning("Sequence: already playing; add tweens before its first frame. Left out");
    return false;
  }
  if (s.nested) {
    LogWarning("Sequence: already inside another sequence; fill it before nesting it. Left out");
    return false;
  }
  if (c->loops < 0) {
    LogWarning("Sequence: a tween with endless loops plays one cycle inside a sequence");
    c->loops = 1;
  }
  c->nested = true;
  c->paused = false;
  Refresh(*c);
  Extra& cx = Cold(child.m_slot);
  cx.parent = sequenceSlot;
  cx.lastLocal = kNever;
  m_collect = true;  // it leaves the top-level list
  Extra& x = Cold(sequenceSlot);
  const double length = FullLength(child.m_slot);
  x.items.push_back({child.m_slot, at, length});
  x.lastInsert = at;
  x.duration = std::max(x.duration, at + length);
  return true;
}

// ---------------------------------------------------------------- control

void TweenSystem::KillRecord(std::uint32_t slot, bool complete) {
  Record& r = Hot(slot);
  if (!r.inUse || r.killed) return;
  if (complete && !r.complete) {
    r.complete = true;  // a second Kill from OnComplete only kills
    if (!r.started) Startup(slot);
    const std::int64_t cycles = r.loops < 0 ? r.completed + 1 : r.loops;
    ++m_suppressNested;
    Render(slot, Cold(slot).duration * static_cast<double>(cycles));
    --m_suppressNested;
    if (!r.killed && r.hasComplete) Fire(slot, &Extra::onComplete);
  }
  MarkKilled(slot);
}

int TweenSystem::KillAll(bool complete) {
  int n = 0;
  const std::size_t count = m_active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = m_active[i];
    const Record& r = Hot(slot);
    if (!r.inUse || r.killed || r.nested) continue;
    KillRecord(slot, complete);
    ++n;
  }
  return n;
}

int TweenSystem::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  const std::size_t count = m_active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = m_active[i];
    const Record& r = Hot(slot);
    if (!r.inUse || r.killed || r.nested) continue;
    const Extra& x = Cold(slot);
    if (x.target != target && x.link != target) continue;
    KillRecord(slot, complete);
    ++n;
  }
  return n;
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  for (std::uint32_t slot : m_active) {
    const Record& r = Hot(slot);
    n += r.inUse && !r.killed && !r.nested ? 1 : 0;
  }
  return n;
}

void TweenSystem::OnObjectDestroyed(Engine&, GameObject& object) {
  for (std::uint32_t slot = 0; slot < m_slotCount; ++slot) {
    Record& r = Hot(slot);
    if (!r.inUse || r.killed || Cold(slot).link != &object) continue;
    ++m_changes;
    if (!r.nested) {
      MarkKilled(slot);
    } else {
      r.detached = true;  // the sequence keeps its timing; this part goes quiet
    }
  }
}

// ---------------------------------------------------------------- stepping

void TweenSystem::OnAnimate(Engine& engine) { Step(engine.time().deltaTime, engine.time().unscaledDeltaTime); }

void TweenSystem::RenderValueAt(Record& r, std::uint32_t slot, std::int64_t cycle, float f) {
  if (!r.detached && r.setter) ApplyValue(r, slot, cycle, f);
}

// Defined ahead of the step runs so that they compile it in place.
inline void TweenSystem::ApplyValue(Record& r, std::uint32_t slot, std::int64_t cycle, float f) {
  if (r.Loop() == LoopType::Yoyo && (cycle & 1)) f = 1.f - f;
  float e;
  switch (r.Curve()) {  // the unconfigured curves without the general call
    case Ease::Unset:
    case Ease::OutQuad: e = f * (2.f - f); break;
    case Ease::Linear: e = f; break;
    default: e = EvaluateEase(r.Curve(), f, Cold(slot).overshoot, Cold(slot).period); break;
  }
  alignas(16) float v[4];
  if (r.kind == Kind::Value) {
    const float k = (r.Loop() == LoopType::Incremental ? static_cast<float>(cycle) : 0.f) + e;
    // All four channels at once; the unused ones are zero.
    for (int i = 0; i < 4; ++i) v[i] = r.start[i] + r.change[i] * k;
  } else {
    const Vec2 off = ShakeOffset(Cold(slot).shakePoints, e);
    std::copy(r.start, r.start + 4, v);
    v[0] += off.x;
    v[1] += off.y;
  }
  if (r.snapping)
    for (float& c : v) c = std::round(c);
  r.setter(v);
}

namespace {

/// The curves with the longest maths (a power of two and a sine each): their values are
/// computed for a block of records at once, in a branch-free loop of nothing but that
/// maths, which the compiler vectorises, instead of between each record's setter calls.
/// (For the short curves the extra pass costs more than it gains.)
constexpr bool GatheredCurve(Ease e) { return e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic; }

constexpr std::size_t kGatherBlock = 64;
/// How many entries of the step order ahead a curve loop asks for the hot record, so
/// that it is in the cache when its turn comes however large the system is (into the
/// second-level cache: asking for the first fills its few miss buffers and stalls).
constexpr std::size_t kPrefetchAhead = 64;
/// Up to this many stepped records (2 MB of hot records), they stay in the caches from
/// frame to frame.
constexpr std::size_t kPrefetchFrom = 16384;

}  // namespace

std::size_t TweenSystem::TargetPlace(const void* target) const {
  const std::size_t mask = m_targetTable.size() - 1;
  std::size_t at = (reinterpret_cast<std::uintptr_t>(target) >> 4) * 0x9E3779B97F4A7C15ull & mask;
  while (m_targetTable[at].target && m_targetTable[at].target != target) at = (at + 1) & mask;
  return at;
}

void TweenSystem::CountTarget(const void* target) {
  if (!target) return;
  const std::size_t place = TargetPlace(target);
  TargetCount& entry = m_targetTable[place];
  if (!entry.target) m_targetPlaces.push_back(place);
  entry.target = target;
  ++entry.count;
}

bool TweenSystem::TargetShared(const void* target) const {
  return target && m_targetTable[TargetPlace(target)].count > 1;
}

void TweenSystem::BuildOrder() {
  m_orderDirty = false;
  const std::size_t count = m_active.size();
  // Groups 0 to kEaseCount - 1 are the curves, kEaseCount the general path (kGeneralRun);
  // blocked records (kSkipRun) are left out.
  constexpr std::uint8_t kNoGroup = 0xff;
  std::array<std::uint32_t, kEaseCount + 2> sizes{};
  m_orderRuns.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t run = Hot(m_active[i]).run;
    const std::uint8_t group = run == kSkipRun ? kNoGroup : run == kGeneralRun ? kEaseCount : run;
    m_orderRuns[i] = group;
    if (group < kEaseCount) CountTarget(Cold(m_active[i]).target);
  }
  // Two tweens of the curve loops on one target (often one value) keep creation order
  // between them: both go with the general path's records.
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t& group = m_orderRuns[i];
    if (group < kEaseCount && TargetShared(Cold(m_active[i]).target)) group = kEaseCount;
    if (group != kNoGroup) ++sizes[group];
  }
  for (std::size_t place : m_targetPlaces) m_targetTable[place] = {};  // empty for the next build
  m_targetPlaces.clear();
  std::uint32_t at = 0;
  m_liveCurveCount = 0;
  for (std::size_t g = 0; g <= kEaseCount; ++g) {
    m_runBegin[g] = at;
    at += sizes[g];
    if (g < kEaseCount && sizes[g] > 0) m_liveCurves[m_liveCurveCount++] = static_cast<std::uint8_t>(g);
  }
  m_runBegin[kEaseCount + 1] = at;
  m_order.resize(at);
  std::array<std::uint32_t, kEaseCount + 2> next = m_runBegin;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t group = m_orderRuns[i];
    if (group != kNoGroup) m_order[next[group]++] = {m_active[i], static_cast<std::uint32_t>(i)};
  }
}

template <int E>
std::uint32_t TweenSystem::StepGathered(std::uint32_t k, std::uint32_t end, std::uint32_t bound, double scaled,
                                        double unscaled) {
  constexpr Ease kCurve = static_cast<Ease>(E);
  const bool far = m_order.size() > kPrefetchFrom;
  const std::uint64_t changes = m_changes;
  Record* rec[kGatherBlock];
  std::uint32_t at[kGatherBlock];
  double elapsed[kGatherBlock];
  float t[kGatherBlock];
  float eased[kGatherBlock];
  // 1. Plan, reading only: the records on this curve's plain path that stay strictly
  //    inside their cycle, passing over blocked ones. Anything else ends the block.
  std::size_t n = 0;
  for (; k < end && n < kGatherBlock; ++k) {
    if (m_order[k].active >= bound) break;
    if (far && k + kPrefetchAhead < end) Prefetch(m_order[k + kPrefetchAhead].slot);
    Record& r = Hot(m_order[k].slot);
    if (r.run != E) {
      if (r.run == kSkipRun) continue;
      break;
    }
    const double e = r.elapsed + (r.realTime ? unscaled : scaled);
    if (!(e < r.cycleEnd)) break;
    float f = static_cast<float>((e - r.cycleBegin) * r.inverse);
    f = f > 0.f ? f : 0.f;
    if (!(f > 0.f && f < 1.f)) break;
    rec[n] = &r;
    at[n] = k;
    elapsed[n] = e;
    t[n++] = f;
  }
  // 2. The curve for all of them.
  for (std::size_t j = 0; j < n; ++j) eased[j] = ease_detail::EaseInside(kCurve, t[j], kDefaultOvershoot, 0.f);
  // 3. Apply in order. Once a setter changed any record, the rest of the plan may be
  //    stale: StepCurve takes over right after the last record applied.
  for (std::size_t j = 0; j < n; ++j) {
    if (m_changes != changes) return at[j - 1] + 1;  // never at j == 0: nothing ran yet
    Record& r = *rec[j];
    r.elapsed = elapsed[j];
    alignas(16) float v[4];
    for (int c = 0; c < 4; ++c) v[c] = r.start[c] + r.change[c] * eased[j];
    r.setter(v);
  }
  return n > 0 && m_changes != changes ? at[n - 1] + 1 : k;
}

template <int E>
std::uint32_t TweenSystem::StepCurve(std::uint32_t k, std::uint32_t end, std::uint32_t bound, double scaled,
                                     double unscaled) {
  constexpr Ease kCurve = static_cast<Ease>(E);
  const bool far = m_order.size() > kPrefetchFrom;
  for (; k < end; ++k) {
    if constexpr (GatheredCurve(kCurve)) {
      k = StepGathered<E>(k, end, bound, scaled, unscaled);
      if (k >= end) break;
    }
    const OrderEntry o = m_order[k];
    if (o.active >= bound) break;
    if (far && k + kPrefetchAhead < end) Prefetch(m_order[k + kPrefetchAhead].slot);
    Record& r = Hot(o.slot);
    if (r.run != E) {
      // Blocked since the order was built: passed over. Changed otherwise (by a setter
      // of this step): stepped as it now stands.
      if (r.run != kSkipRun) StepGeneral(o.slot, scaled, unscaled);
      continue;
    }
    const double elapsed = r.elapsed += r.realTime ? unscaled : scaled;
    // In place: inside its current cycle. The default curve at any point, any other
    // strictly inside the cycle (the general path makes its end points exact). No call
    // but the setter; a cycle's end calls nothing else either (no callbacks here).
    if (elapsed < r.cycleEnd) {
      float f = static_cast<float>((elapsed - r.cycleBegin) * r.inverse);
      f = f > 0.f ? f : 0.f;
      if (kCurve == Ease::OutQuad || (f > 0.f && f < 1.f)) [[likely]] {
        const float e = ease_detail::EaseInside(kCurve, f, kDefaultOvershoot, 0.f);
        alignas(16) float v[4];
        for (int c = 0; c < 4; ++c) v[c] = r.start[c] + r.change[c] * e;
        r.setter(v);
      } else {
        ApplyValue(r, o.slot, r.completed, f);
      }
      continue;
    }
    Advance(o.slot);
  }
  return k;
}

void TweenSystem::StepGeneral(std::uint32_t slot, double scaled, double unscaled) {
  Record& r = Hot(slot);
  const double elapsed = r.elapsed += r.realTime ? unscaled : scaled;
  if (elapsed < r.cycleEnd) {
    float f = static_cast<float>((elapsed - r.cycleBegin) * r.inverse);
    ApplyValue(r, slot, r.completed, f > 0.f ? f : 0.f);
    if (r.hasUpdate && !r.killed) Fire(slot, &Extra::onUpdate);
    return;
  }
  Advance(slot);
}

void TweenSystem::StepInCreationOrder(std::size_t from, std::size_t count, double scaled, double unscaled) {
  for (std::size_t i = from; i < count; ++i) {
    const std::uint32_t slot = m_active[i];
    Record& r = Hot(slot);
    if (r.run == kSkipRun) continue;
    m_current = &r;
    StepGeneral(slot, scaled, unscaled);  // for a curve's record, the same values as its loop
  }
  m_current = nullptr;
}

template <std::size_t... E>
constexpr std::array<TweenSystem::StepCurveFn, sizeof...(E)> TweenSystem::MakeStepCurves(std::index_sequence<E...>) {
  return {&TweenSystem::StepCurve<static_cast<int>(E)>...};
}

void TweenSystem::Step(float scaledDelta, float unscaledDelta) {
  if (m_stepping) return;
  m_stepping = true;
  const double scaled = scaledDelta > 0.f ? scaledDelta : 0.0;  // NaN too
  const double unscaled = unscaledDelta > 0.f ? unscaledDelta : 0.0;
  // The records of the general path (those with callbacks, or that start this frame,
  // sequences, calls, other loops) split creation order into stretches. Each stretch
  // runs curve by curve, one loop per curve with the curve's formula compiled in, over
  // its records in creation order; nothing runs there but setters. Then the general
  // record that ends the stretch. So each callback runs after every tween made before it
  // moved and before any made after it did. Once a callback changed how another tween
  // is stepped (paused, resumed, re-curved, given a callback), the rest of the step goes
  // record by record. Tweens created during this step wait for the next one.
  if (m_orderDirty) BuildOrder();
  static constexpr auto kCurves = MakeStepCurves(std::make_index_sequence<kEaseCount>{});
  const std::size_t count = m_active.size();
  m_reorder = false;
  std::array<std::uint32_t, kEaseCount> cursor{};
  for (std::size_t c = 0; c < m_liveCurveCount; ++c) cursor[c] = m_runBegin[m_liveCurves[c]];
  const std::uint32_t generalEnd = m_runBegin[kEaseCount + 1];
  for (std::uint32_t g = m_runBegin[kEaseCount];; ++g) {
    const std::uint32_t bound = g < generalEnd ? m_order[g].active : std::numeric_limits<std::uint32_t>::max();
    for (std::size_t c = 0; c < m_liveCurveCount; ++c) {
      const std::uint8_t curve = m_liveCurves[c];
      cursor[c] = (this->*kCurves[curve])(cursor[c], m_runBegin[curve + 1], bound, scaled, unscaled);
    }
    if (g >= generalEnd) break;
    const std::uint32_t slot = m_order[g].slot;
    Record& r = Hot(slot);
    if (r.run != kSkipRun) {
      m_current = &r;
      StepGeneral(slot, scaled, unscaled);
      m_current = nullptr;
    }
    if (m_reorder) {
      StepInCreationOrder(bound + std::size_t{1}, count, scaled, unscaled);
      break;
    }
  }
  m_stepping = false;
  Collect();
}

void TweenSystem::Advance(std::uint32_t slot) {
  Record& r = Hot(slot);
  const Extra& x = Cold(slot);
  for (int guard = 0;; ++guard) {
    double t = r.elapsed - x.delay;
    if (t + kEps < 0) return;  // still waiting
    t = std::max(t, 0.0);
    if (!r.started) {
      Startup(slot);
      if (r.killed) return;
    }
    const double cycleStart = x.duration * static_cast<double>(r.completed);
    const double boundary = cycleStart + x.duration;
    if (t + kEps < boundary) {
      RenderAt(slot, r.completed, static_cast<float>(std::clamp((t - cycleStart) * r.inverse, 0.0, 1.0)));
      if (!r.killed && r.hasUpdate) Fire(slot, &Extra::onUpdate);
      return;
    }
    // A cycle ends: show its end, then tell, one cycle at a time.
    RenderAt(slot, r.completed, 1.f);
    if (r.killed) return;
    ++r.completed;
    if (r.window) OpenWindow(slot);
    if (r.hasUpdate) {
      Fire(slot, &Extra::onUpdate);
      if (r.killed) return;
    }
    if (r.hasStep) {
      Fire(slot, &Extra::onStepComplete);
      if (r.killed) return;
    }
    if (r.loops >= 0 && r.completed >= r.loops) {
      r.complete = true;
      if (r.hasComplete) Fire(slot, &Extra::onComplete);
      MarkKilled(slot);
      return;
    }
    if (t <= boundary + kEps) return;  // the frame ended on the cycle end
    const bool endlessZero = x.duration <= 0 && r.loops < 0;
    if (endlessZero || guard + 1 >= kMaxCyclesPerStep) {
      r.elapsed = x.delay + x.duration * static_cast<double>(r.completed);
      return;
    }
  }
}

void TweenSystem::Startup(std::uint32_t slot) {
  Record& r = Hot(slot);
  Extra& x = Cold(slot);
  r.started = true;
  switch (r.kind) {
    case Kind::Value:
      if (!r.detached && x.getter) x.getter(r.start);
      for (int i = 0; i < r.channels; ++i) r.change[i] = x.end[i] - r.start[i];
      break;
    case Kind::Shake:
      if (!r.detached && x.getter) x.getter(r.start);
      BuildShake(x, x.duration, m_shakeLists);
      break;
    case Kind::Sequence: {
      // Options of the children may have changed since they were added.
      for (Item& it : x.items) {
        Record& c = Hot(it.slot);
        if (c.loops < 0) c.loops = 1;
        it.length = FullLength(it.slot);
        x.duration = std::max(x.duration, it.start + it.length);
      }
      x.lastPosition = kNever;
      x.lastCycle = 0;
      x.shiftedCycles = 0;
      break;
    }
    case Kind::Call: break;
  }
  r.inverse = x.duration > 0 ? 1.0 / x.duration : 0.0;
  // Top-level value tweens step on the inline path while inside a cycle.
  r.window = !r.nested && (r.kind == Kind::Value || r.kind == Kind::Shake) && x.duration > 0;
  if (r.window) OpenWindow(slot);
  Refresh(r);  // started: a quiet one moves to its curve's loop
}

void TweenSystem::Render(std::uint32_t slot, double t) {
  const Record& r = Hot(slot);
  const std::int64_t zeroIndex = r.nested ? std::max(1, r.loops) - 1 : r.completed;
  const CyclePoint c = CycleAt(t, Cold(slot).duration, r.loops, zeroIndex);
  RenderAt(slot, c.index, c.fraction);
}

void TweenSystem::RenderAt(std::uint32_t slot, std::int64_t cycle, float fraction) {
  Record& r = Hot(slot);
  switch (r.kind) {
    case Kind::Value:
    case Kind::Shake: RenderValueAt(r, slot, cycle, fraction); break;
    case Kind::Sequence: RenderSequenceAt(slot, cycle, fraction); break;
    case Kind::Call: break;
  }
}

void TweenSystem::RenderSequenceAt(std::uint32_t slot, std::int64_t cycle, float f) {
  Record& r = Hot(slot);
  Extra& x = Cold(slot);
  if (r.Loop() == LoopType::Yoyo && (cycle & 1)) f = 1.f - f;
  if (r.Curve() != Ease::Linear) f = EvaluateEase(r.Curve(), f, x.overshoot, x.period);
  const double pos = x.duration * static_cast<double>(f);

  if (cycle != x.lastCycle) {
    if (r.Loop() == LoopType::Incremental) {
      ShiftChildren(slot, static_cast<double>(cycle - x.shiftedCycles));
      x.shiftedCycles = cycle;
    }
    // A restarted timeline replays its callbacks from the start (or the end, backwards).
    if (r.Loop() != LoopType::Yoyo) x.lastPosition = cycle > x.lastCycle ? kNever : -kNever;
    x.lastCycle = cycle;
  }

  if (m_suppressNested > 0 || x.calls.empty()) {
    RenderItems(slot, pos);
    x.lastPosition = pos;
    return;
  }
  // Callbacks on the way run in time order, each with the timeline shown at its time, so
  // one that kills the sequence leaves everything exactly there.
  for (;;) {
    const double prev = x.lastPosition;
    const bool forward = pos > prev;
    double next = pos;
    bool found = false;
    for (const TimedCall& call : x.calls) {
      const bool crossed = forward ? prev < call.time && call.time <= pos : pos <= call.time && call.time < prev;
      if (crossed && (!found || (forward ? call.time < next : call.time > next))) {
        next = call.time;
        found = true;
      }
    }
    RenderItems(slot, next);
    if (r.killed) return;
    x.lastPosition = next;
    if (!found) return;
    const std::size_t n = x.calls.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = forward ? k : n - 1 - k;
      if (x.calls[i].time == next && x.calls[i].fn) x.calls[i].fn();
      if (r.killed) return;
    }
  }
}

void TweenSystem::RenderItems(std::uint32_t slot, double pos) {
  // Children before the position are rewound first (last first), then those behind it
  // are finished, then the ones under it play, so the one under it has the last word.
  const Record& r = Hot(slot);
  const std::vector<Item>& items = Cold(slot).items;
  const std::size_t n = items.size();
  for (std::size_t i = n; i-- > 0;) {
    if (pos < items[i].start) GotoChild(items[i].slot, pos - items[i].start);
    if (r.killed) return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (pos >= items[i].start + items[i].length) GotoChild(items[i].slot, items[i].length);
    if (r.killed) return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Item& it = items[i];
    if (pos >= it.start && pos < it.start + it.length) GotoChild(it.slot, pos - it.start);
    if (r.killed) return;
  }
}

void TweenSystem::GotoChild(std::uint32_t slot, double local) {
  Record& r = Hot(slot);
  Extra& x = Cold(slot);
  if (r.killed) return;
  if (local < 0 && !r.started) return;  // not reached yet: leave its target alone
  const double full = FullLength(slot);
  const double at = std::clamp(local, 0.0, full);
  if (at == x.lastLocal) return;
  const double prev = x.lastLocal;
  x.lastLocal = at;
  double t = at - x.delay;
  if (t < 0) {
    if (!r.started) return;
    t = 0;
  }
  if (!r.started) Startup(slot);
  Render(slot, t);
  if (r.killed || m_suppressNested > 0 || r.detached) return;
  if (r.hasUpdate) {
    Fire(slot, &Extra::onUpdate);
    if (r.killed) return;
  }
  if (at <= prev) return;  // callbacks of cycle ends fire going forward only
  if (r.hasStep) {
    for (std::int64_t k = CyclesDoneAt(r, x, t) - CyclesDoneAt(r, x, prev - x.delay); k > 0; --k) {
      Fire(slot, &Extra::onStepComplete);
      if (r.killed) return;
    }
  }
  if (r.hasComplete && at >= full && prev < full) Fire(slot, &Extra::onComplete);
}

void TweenSystem::ShiftChildren(std::uint32_t sequenceSlot, double runs) {
  if (runs == 0) return;
  for (const Item& it : Cold(sequenceSlot).items) {
    Record& c = Hot(it.slot);
    const double by = runs * NetRuns(c);
    if (c.kind == Kind::Value && c.started) {
      for (int i = 0; i < c.channels; ++i) c.start[i] += c.change[i] * static_cast<float>(by);
    } else if (c.kind == Kind::Sequence) {
      ShiftChildren(it.slot, by);
    }
  }
}

}  // namespace qe
