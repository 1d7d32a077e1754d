/*
 * Drives the frame loop and holds the objects, components, routines and timed calls it walks.
 * Frame advances the clocks, catches up with physics steps, then runs updates, routines, timed
 * calls, animation and rendering, and afterwards deletes what was destroyed and switches scene.
 * Destroy therefore just marks, and DestroyPending does the work. Handlers may change the lists in
 * mid-walk, so leavers are emptied or flagged in place and Prune compacts at the end of the frame.
 * A component passes through RunAwakeAndEnable and RunPendingStarts before RunPhase calls it.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"

namespace qe {

namespace {
Engine* g_current = nullptr;
constexpr double kStepEpsilon = 1e-6;  // float delays carry ~1e-8 error
/// The frame that the animation of a long frame is cut into: the platforms' 60 Hz.
constexpr double kNominalFrameSeconds = 1.0 / 60.0;
/// Bounds the slices of one frame (the longest step gives 20).
constexpr int kMaxAnimationSlices = 64;
}  // namespace

// Engines nest like a stack: the newest is current, and its destructor puts the one before it
// back. This relies on their being destroyed in reverse order of creation.
Engine::Engine() : m_previous(g_current) { g_current = this; }

Engine::~Engine() {
  // Everything goes through the normal destruction path so components can clear
  // their static instance fields and systems can drop references.
  for (auto& o : m_objects)
    if (!o->m_isTemplate) o->m_pendingDestroy = true;
  m_destroyPending = true;
  DestroyPending();
  // The records hold bare coroutine handles, so a frame that is still suspended has to be
  // destroyed by hand before the list is cleared.
  for (auto& r : m_routines)
    if (r.handle && !r.dead) r.handle.destroy();
  m_routines.clear();
  m_invokes.clear();
  m_objects.clear();
  // The systems go last because DestroyPending above still reports each deleted object to them.
  m_systems.clear();
  if (g_current == this) g_current = m_previous;
}

// Needs a living engine, as it dereferences the pointer unchecked; CurrentOrNull serves callers
// that may run without one.
Engine& Engine::Current() { return *g_current; }
Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject& Engine::NewObject(std::string name, bool isTemplate) {
  m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name), isTemplate));
  GameObject& o = *m_objects.back();
  // An object stays in m_alive until its teardown has run. The sweep in DestroyPending deletes a
  // marked object only once it has left this set.
  m_alive.insert(&o);
  return o;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  // A child made under a template is a template too, which keeps it out of the tag searches and
  // out of Destroy.
  const bool tmpl = parent && parent->gameObject().isTemplate();
  GameObject& o = NewObject(std::move(name), tmpl);
  if (parent) {
    o.m_transform.m_parent = parent;
    parent->AddChild(&o.m_transform);
  } else if (!tmpl) {
    m_roots.push_back(&o);
  }
  return o;
}

GameObject& Engine::CreateTemplate(std::string name, GameObject* owner) {
  GameObject& t = NewObject(std::move(name), true);
  // Only a template with an ordinary object as owner is recorded here, to be freed along with that
  // owner.
  if (owner && !owner->m_isTemplate) {
    owner->m_ownsTemplates = true;
    m_ownedTemplates.emplace_back(owner, &t);
  }
  return t;
}

// Collects the owner's templates while dropping their records, then walks down their children.
// Each one is marked and taken out of m_alive without any lifecycle call, so the sweep of the
// DestroyPending round that is deleting the owner frees them too.
void Engine::FreeTemplatesOf(const GameObject& owner) {
  std::vector<GameObject*> stack;
  std::erase_if(m_ownedTemplates, [&](const std::pair<const GameObject*, GameObject*>& e) {
    if (e.first != &owner) return false;
    stack.push_back(e.second);
    return true;
  });
  while (!stack.empty()) {
    GameObject* t = stack.back();
    stack.pop_back();
    t->m_pendingDestroy = true;
    m_alive.erase(t);
    for (Transform* c : t->m_transform.m_children) stack.push_back(&c->gameObject());
  }
}

// Copies one object and recurses into its children, noting each original and its copy in `map`
// (object, transform and component) and listing the new objects in `made`. Nothing is registered
// or woken here; Instantiate does that once the whole tree exists.
GameObject& Engine::CopyTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<GameObject*>& made) {
  GameObject& o = NewObject(src.m_name, false);
  made.push_back(&o);
  map.Add(&src, &o);
  map.Add(&src.m_transform, &o.m_transform);
  o.m_tag = src.m_tag;
  o.m_activeSelf = src.m_activeSelf;
  o.m_transform.m_localPosition = src.m_transform.m_localPosition;
  o.m_transform.ResetLocalAngle(src.m_transform.m_localAngle);
  o.m_transform.m_localScale = src.m_transform.m_localScale;
  if (parent) {
    o.m_transform.m_parent = parent;
    parent->AddChild(&o.m_transform);
  }
  for (auto& c : src.m_components) {
    if (c->pendingDestroy()) continue;
    auto copy = c->Clone();
    copy->m_owner = &o;
    map.Add(c.get(), copy.get());
    o.m_components.push_back(std::move(copy));
  }
  for (Transform* child : src.m_transform.m_children) CopyTree(child->gameObject(), &o.m_transform, map, made);
  return o;
}

// Works in passes over the whole tree: copy, OnCloned, register, activate. Each OnCloned can thus
// look up any counterpart in the map, and each component has its order number before the first
// Awake might enable another one.
GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  CloneMap map;
  std::vector<GameObject*> made;
  GameObject& copy = CopyTree(original, nullptr, map, made);
  if (parent) {
    copy.m_transform.m_parent = parent;
    parent->AddChild(&copy.m_transform);
    // Without worldPositionStays, or when copying a template, the local values set by CopyTree
    // stand and are read relative to the new parent.
    if (worldPositionStays && !original.m_isTemplate) {
      copy.m_transform.SetPosition(original.m_transform.position());
      copy.m_transform.SetEulerZ(original.m_transform.eulerZ());
    }
  } else {
    m_roots.push_back(&copy);
    if (!original.m_isTemplate) {
      // With no parent to inherit from, the copy takes the original's world values as its local
      // ones. An original at x = 2 under a plain parent at x = 10 is copied to x = 12.
      copy.m_transform.m_localPosition = original.m_transform.position();
      copy.m_transform.ResetLocalAngle(original.m_transform.eulerZ());
      copy.m_transform.m_localScale = original.m_transform.lossyScale();
    }
  }
  for (GameObject* o : made)
    for (auto& c : o->m_components) c->OnCloned(map);
  for (GameObject* o : made)
    for (auto& c : o->m_components) RegisterComponent(*c);
  if (copy.activeInHierarchy()) copy.ActivateTree();
  return copy;
}

// Marks the subtree at once, so searches skip it from now on, and leaves the deletion to
// DestroyPending. The early return also ends the recursion at a branch that was marked before.
void Engine::Destroy(GameObject& obj) {
  if (obj.m_isTemplate || obj.m_pendingDestroy) return;
  obj.m_pendingDestroy = true;
  for (Transform* c : obj.m_transform.m_children) Destroy(c->gameObject());
  m_destroyPending = true;
}

void Engine::Destroy(Component& c) {
  c.m_pendingDestroy = true;
  m_destroyPending = true;
}

// The mark goes on the root because UnloadScene looks at roots only; the rest of the tree survives
// with it.
void Engine::DontDestroyOnLoad(GameObject& obj) { obj.transform().root().gameObject().m_dontDestroyOnLoad = true; }

GameObject* Engine::FindIn(const std::vector<GameObject*>& roots, std::string_view path, bool includeInactive) const {
  auto usable = [&](const GameObject* o) {
    return !o->m_pendingDestroy && (includeInactive || o->activeInHierarchy());
  };
  // A path starts at a root: "A/B/C" looks for "B/C" below each root called "A", going on to the
  // next root of that name if the first has no usable match.
  if (path.find('/') != std::string_view::npos) {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->m_name != rootName) continue;
      if (Transform* t = r->m_transform.Find(path.substr(slash + 1)); t && usable(&t->gameObject()))
        return &t->gameObject();
    }
    return nullptr;
  }
  // Depth first over the hierarchy, roots in creation order.
  std::vector<const Transform*> stack;
  // Pushed in reverse so that the first root is popped first; the children below are pushed the
  // same way.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(&(*it)->m_transform);
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject& o = t->gameObject();
    // The walk comes down from the roots, so testing the object's own flag is enough: an inactive
    // parent has already cut off everything beneath it.
    if (o.m_pendingDestroy || (!includeInactive && !o.m_activeSelf)) continue;
    if (o.m_name == path) return &o;
    for (auto it = t->m_children.rbegin(); it != t->m_children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

GameObject* Engine::Find(std::string_view nameOrPath) const { return FindIn(m_roots, nameOrPath, false); }
GameObject* Engine::FindIncludingInactive(std::string_view nameOrPath) const { return FindIn(m_roots, nameOrPath, true); }

GameObject* Engine::FindWithTag(std::string_view tag) const {
  // m_objects is in creation order, so the oldest active match wins.
  for (auto& o : m_objects)
    if (!o->m_isTemplate && !o->m_pendingDestroy && o->m_tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (!o->m_isTemplate && !o->m_pendingDestroy && o->m_tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

void Engine::RegisterComponent(Component& c) {
  // Numbers only grow and entries are appended, which keeps m_components sorted by order.
  // FindEntry's binary search depends on that.
  c.m_order = ++m_nextOrder;
  m_components.push_back({c.m_order, &c});
}

namespace {
std::uint8_t PhaseBit(int phase) { return static_cast<std::uint8_t>(1u << phase); }

template <typename Entries>
auto FindEntry(Entries& list, std::uint64_t order) {
  // Gives the entry with this number or, failing that, the place where it belongs. Emptied entries
  // keep their number, so the search also works across holes.
  return std::lower_bound(list.begin(), list.end(), order, [](const auto& e, std::uint64_t o) { return e.order < o; });
}
}  // namespace

void Engine::JoinPhases(Component& c) {
  for (int p = 0; p < kPhaseCount; ++p) {
    if (c.m_unusedPhases & PhaseBit(p)) continue;
    auto& list = m_phases[p];
    auto it = FindEntry(list, c.m_order);
    // A component that left and came back before Prune finds its own emptied entry and refills it,
    // so nothing moves.
    if (it != list.end() && it->order == c.m_order) {
      it->component = &c;
    } else {
      list.insert(it, ComponentEntry{c.m_order, &c});
      // Tells a RunPhase in progress that places in the list may have shifted.
      ++m_phaseInserts;
    }
  }
}

// Empties the entries instead of erasing them, so that the index of a RunPhase walk stays valid;
// Prune removes the holes later.
void Engine::LeavePhases(Component& c) {
  for (auto& list : m_phases) {
    auto it = FindEntry(list, c.m_order);
    if (it != list.end() && it->order == c.m_order && it->component) {
      it->component = nullptr;
      m_componentHoles = true;
    }
  }
}

void Engine::ForgetComponent(Component& c) {
  LeavePhases(c);
  auto it = FindEntry(m_components, c.m_order);
  if (it != m_components.end() && it->component == &c) {
    it->component = nullptr;
    m_componentHoles = true;
  }
  // The flag is set by StartRoutine and Invoke; a component that never used either is spared a
  // search through both lists.
  if (c.m_usedTimers) {
    StopAllRoutines(c);
    CancelInvoke(c, nullptr);
  }
}

void Engine::RunPhase(Phase phase, void (Component::*method)()) {
  // Handlers may enable components (an entry is inserted: the places move, so the walk
  // finds its place again by number) and disable them (an entry is emptied in place).
  std::vector<ComponentEntry>& list = m_phases[phase];
  // The size is read afresh each time round, so a component that joins with a higher number during
  // the phase still gets its turn in it.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].component;
    if (!c || !Updatable(*c)) continue;
    const std::uint64_t order = list[i].order, inserts = m_phaseInserts;
    (c->*method)();
    // Say the list holds 3 and 7, and the handler of 7 enables 5. Now 7 sits at place 2 instead of
    // 1, and without this step it would run a second time.
    if (m_phaseInserts != inserts) i = static_cast<std::size_t>(FindEntry(list, order) - list.begin());
    // The entry is compared again because the handler may have disabled its own component and
    // emptied it.
    if (list[i].component == c && (c->m_unusedPhases & PhaseBit(phase))) {
      list[i].component = nullptr;  // the base version ran: nothing to do in this phase
      m_componentHoles = true;
    }
  }
}

void Engine::RunAwakeAndEnable(Component& c) {
  if (c.m_pendingDestroy) return;
  if (!c.m_awoken) {
    // Set before the call, so that an activation from within Awake does not run it again.
    c.m_awoken = true;
    c.Awake();
  }
  // Tested after Awake, which may have disabled the component or deactivated its object. Awake
  // itself runs even for a disabled component.
  if (c.m_enabled && !c.m_enabledCalled && c.m_owner->activeInHierarchy()) {
    c.m_enabledCalled = true;
    // A component that has not started joins the phases in RunPendingStarts, just before its
    // Start. One that is enabled again rejoins at once, before OnEnable, so that disabling itself
    // there takes it out again.
    if (!c.m_started) {
      m_startsPending = true;
    } else {
      JoinPhases(c);
    }
    c.OnEnable();
  }
}

void Engine::RunDisable(Component& c) {
  // Pairs each OnDisable with an OnEnable that ran. Clearing the flag first keeps a nested disable
  // from calling it twice.
  if (!c.m_enabledCalled) return;
  c.m_enabledCalled = false;
  if (c.m_started) LeavePhases(c);
  c.OnDisable();
}

void Engine::RunPendingStarts() {
  // Only a component that was enabled (OnEnable) since the last pass can be waiting for
  // its Start: without one, the pass would only re-check the inactive objects.
  if (!m_startsPending) return;
  // Cleared before the walk, so a component enabled by some Start raises it again and is caught by
  // the next pass if this one has already gone by its place.
  m_startsPending = false;
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].component;
    if (!c || c->m_started || !c->m_awoken || c->m_pendingDestroy || !c->isActiveAndEnabled()) continue;
    c->m_started = true;
    // Joining comes before Start: if Start disables the component, RunDisable finds the entries
    // and empties them.
    JoinPhases(*c);
    c->Start();
  }
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // An empty routine gets id 0 and leaves no record.
  if (!h) return 0;
  owner.m_usedTimers = true;
  m_routines.push_back(RoutineRecord{m_nextRoutine++, &owner, h});
  RoutineRecord& r = m_routines.back();
  const RoutineId id = r.id;
  // Runs the body up to its first wait right away, so the routine may already be over when its id
  // is returned. The reference stays good even if the body starts more routines, since m_routines
  // is a list.
  ResumeRoutine(r);
  return id;
}

// Notes the frame and step in which the wait began and, for timed waits, the moment it ends on the
// matching clock: 0.5 scaled seconds begun at time 10 end at 10.5.
void Engine::ArmWait(RoutineRecord& r) {
  auto& w = r.handle.promise().wait;
  r.waitFrame = m_time.frameCount;
  r.waitStep = m_time.physicsStepCount;
  if (w.kind == WaitKind::ScaledSeconds) r.until = m_time.time + w.seconds;
  if (w.kind == WaitKind::RealSeconds) r.until = m_time.unscaledTime + w.seconds;
}

void Engine::ResumeRoutine(RoutineRecord& r) {
  // Wipes the wait that has just ended, so it cannot be taken for the next one.
  r.handle.promise().wait = WaitState{};
  r.running = true;
  r.handle.resume();
  r.running = false;
  // A coroutine must not be destroyed while it executes, so one that was stopped during its own
  // run is only flagged then and destroyed here, once it has handed control back.
  if (r.stopped || r.handle.done()) {
    r.handle.destroy();
    r.dead = true;
    m_routineDied = true;
    return;
  }
  ArmWait(r);
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : m_routines) {
    if (r.id != id || r.dead) continue;
    if (r.running) {
      r.stopped = true;
    } else {
      r.handle.destroy();
      // The dead record stays in the list until Prune, because ResumeRoutines may be walking it.
      r.dead = true;
      m_routineDied = true;
    }
  }
}

void Engine::StopAllRoutines(const Component& owner) {
  for (auto& r : m_routines) {
    if (r.owner != &owner || r.dead) continue;
    if (r.running) {
      r.stopped = true;
    } else {
      r.handle.destroy();
      r.dead = true;
      m_routineDied = true;
    }
  }
}

int Engine::RunningRoutineCount() const {
  int n = 0;
  for (auto& r : m_routines) n += r.dead ? 0 : 1;
  return n;
}

void Engine::ResumeRoutines(bool physicsStep) {
  // Routines started during this pass sit at the end with a wait armed this frame or
  // step, so the frame/step comparisons below leave them for the next one.
  for (auto it = m_routines.begin(); it != m_routines.end(); ++it) {
    RoutineRecord& r = *it;
    if (r.dead || r.running) continue;
    const WaitState& w = r.handle.promise().wait;
    bool ready = false;
    if (physicsStep) {
      // A physics pass wakes only the routines that wait for a step, and the frame pass leaves
      // exactly those alone.
      ready = w.kind == WaitKind::NextPhysicsStep && m_time.physicsStepCount > r.waitStep;
    } else {
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: ready = m_time.frameCount > r.waitFrame; break;
        // The frame test makes even a wait of 0 seconds last until the next frame. The tolerance
        // matters for a delay of 0.1f, which is about 0.1000000015 as a double: a clock at 0.1
        // would otherwise just miss it.
        case WaitKind::ScaledSeconds: ready = m_time.frameCount > r.waitFrame && m_time.time + kStepEpsilon >= r.until; break;
        case WaitKind::RealSeconds: ready = m_time.frameCount > r.waitFrame && m_time.unscaledTime + kStepEpsilon >= r.until; break;
        // An empty condition counts as met.
        case WaitKind::Condition: ready = !w.condition || w.condition(); break;
        case WaitKind::NextPhysicsStep: break;
      }
    }
    if (ready) ResumeRoutine(r);
  }
}

// ---------------------------------------------------------------- timed calls

void Engine::Invoke(Component& owner, const std::string& name, double delay, double repeat, std::function<void()> fn) {
  owner.m_usedTimers = true;
  // A negative delay counts as 0. A `repeat` below 0 means a single call, while 0 or more is the
  // interval between calls.
  m_invokes.push_back(InvokeRecord{&owner, name, m_time.time + std::max(0.0, delay), repeat, false, std::move(fn)});
}

// Belongs to no component, so neither an inactive object nor CancelInvoke holds it back. With
// `realTime` it follows the unscaled clock and goes on while timeScale is 0.
void Engine::CallLater(double delay, bool realTime, std::function<void()> fn) {
  const double now = realTime ? m_time.unscaledTime : m_time.time;
  m_invokes.push_back(InvokeRecord{nullptr, {}, now + std::max(0.0, delay), -1, realTime, std::move(fn)});
}

// As above, but the call is dropped if `guard` has expired by the time it is due.
void Engine::CallLater(double delay, bool realTime, std::weak_ptr<const char> guard, std::function<void()> fn) {
  const double now = realTime ? m_time.unscaledTime : m_time.time;
  m_invokes.push_back(
      InvokeRecord{nullptr, {}, now + std::max(0.0, delay), -1, realTime, std::move(fn), false, true, std::move(guard)});
}

void Engine::CancelInvoke(const Component& owner, const std::string* name) {
  // Flags the records and erases nothing, since this may be called from a timed call while
  // RunInvokes is walking them. A null name matches each call of the owner.
  for (auto& i : m_invokes)
    if (i.owner == &owner && (!name || i.name == *name)) i.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, const std::string& name) const {
  for (auto& i : m_invokes)
    if (i.owner == &owner && !i.cancelled && i.name == name) return true;
  return false;
}

void Engine::RunInvokes() {
  // The count is fixed beforehand, so calls added during the pass wait for the next one, even with
  // no delay.
  const std::size_t n = m_invokes.size();
  for (std::size_t k = 0; k < n; ++k) {
    InvokeRecord& i = m_invokes[k];
    if (i.cancelled) continue;
    const double now = i.realTime ? m_time.unscaledTime : m_time.time;
    if (now + kStepEpsilon < i.due) continue;
    if (i.owner && (i.owner->m_pendingDestroy || !i.owner->m_owner->activeInHierarchy())) {
      if (i.owner->m_pendingDestroy) i.cancelled = true;
      continue;  // timed calls wait while their object is inactive
    }
    if (i.guarded && i.guard.expired()) {
      i.cancelled = true;  // its service went away
      continue;
    }
    std::function<void()> fn = i.fn;  // the call may add timed calls
    if (m_invokes[k].repeat >= 0) {
      // Counts on from the due time, not from now, to hold the rhythm: a call due at 1.0 with
      // repeat 0.5 that runs at 1.02 is next due at 1.5. Each pass makes at most one call per
      // record, so missed ones follow frame by frame.
      m_invokes[k].due += m_invokes[k].repeat;
    } else {
      // Settled before the call, so IsInvoking no longer counts a single call while it runs.
      m_invokes[k].cancelled = true;
    }
    fn();
  }
  std::erase_if(m_invokes, [](const InvokeRecord& i) { return i.cancelled; });
}

// ---------------------------------------------------------------- destruction and scenes

void Engine::DestroyPending() {
  // OnDisable and OnDestroy handlers may destroy more, which raises the flag again and brings
  // another round.
  while (m_destroyPending) {
    m_destroyPending = false;
    // Components destroyed on their own.
    for (auto& o : m_objects) {
      // Components of a destroyed object are left to DeleteObjectTree, which handles the whole
      // tree together.
      if (o->m_pendingDestroy) continue;
      auto& comps = o->m_components;
      for (auto& c : comps) {
        if (!c->m_pendingDestroy) continue;
        RunDisable(*c);
        if (c->m_awoken) c->OnDestroy();
        ForgetComponent(*c);
      }
      std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->m_pendingDestroy; });
    }
    // Whole objects: the top of each destroyed subtree first.
    std::vector<GameObject*> tops;
    for (auto& o : m_objects) {
      if (!o->m_pendingDestroy) continue;
      Transform* p = o->m_transform.m_parent;
      // An object with a marked parent goes with that parent's tree and must not be torn down
      // twice.
      if (!p || !p->gameObject().m_pendingDestroy) tops.push_back(o.get());
    }
    for (GameObject* top : tops) DeleteObjectTree(*top);
    // Roots and the children lists of surviving parents drop every deleted object in one
    // pass each, so that closing a scene stays linear in its objects.
    std::vector<Transform*> parents;
    for (GameObject* top : tops)
      if (Transform* p = top->m_transform.m_parent) parents.push_back(p);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* p : parents)
      std::erase_if(p->m_children, [](const Transform* c) { return c->gameObject().m_pendingDestroy; });
    for (GameObject* top : tops) top->m_transform.m_parent = nullptr;
    std::erase_if(m_roots, [](const GameObject* r) { return r->m_pendingDestroy; });
    // An object that a handler marked during this round has not had its teardown, so it is still
    // in m_alive and waits for the next round.
    std::erase_if(m_objects, [this](const std::unique_ptr<GameObject>& o) {
      return o->m_pendingDestroy && !m_alive.count(o.get());
    });
  }
}

// Deactivates the whole tree before the first OnDestroy, then tears it down parent before child.
// Memory is freed later by the sweep in DestroyPending, so handlers can still reach the other
// objects of the tree.
void Engine::DeleteObjectTree(GameObject& top) {
  if (top.activeInHierarchy()) top.DeactivateTree();
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{&top};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    all.push_back(o);
    for (Transform* c : o->m_transform.m_children) stack.push_back(&c->gameObject());
  }
  for (GameObject* o : all) {
    for (auto& c : o->m_components) {
      if (c->m_awoken) c->OnDestroy();
      ForgetComponent(*c);
    }
    for (auto& s : m_systems) s->OnObjectDestroyed(*this, *o);
    if (o->m_ownsTemplates) FreeTemplatesOf(*o);
  }
  for (GameObject* o : all) {
    // A child attached after Destroy marked the tree carries no mark yet, and the sweep would
    // leave it behind without this.
    o->m_pendingDestroy = true;
    m_alive.erase(o);
  }
}

// Brings m_roots in line with the object's present parent; calling it again changes nothing. An
// object that becomes a root is listed last, and so is searched last.
void Engine::SyncRoot(GameObject& obj) {
  if (obj.m_isTemplate) return;
  const bool isRoot = obj.m_transform.m_parent == nullptr;
  const auto it = std::find(m_roots.begin(), m_roots.end(), &obj);
  if (isRoot && it == m_roots.end()) {
    m_roots.push_back(&obj);
  } else if (!isRoot && it != m_roots.end()) {
    m_roots.erase(it);  // a former root must not stay listed: it goes with its new parent
  }
}

// Registering a name again replaces its builder.
void Engine::RegisterScene(std::string name, SceneBuilder builder) { m_scenes[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return m_scenes.find(name) != m_scenes.end(); }

bool Engine::LoadScene(std::string name) {
  if (!HasScene(name)) {
    LogError("Scene '{}' is not registered", name);
    return false;
  }
  // Only noted here; Frame makes the switch after rendering. The last valid request of a frame
  // wins, and an unknown name leaves an earlier request standing.
  m_pendingScene = std::move(name);
  m_hasPendingScene = true;
  return true;
}

void Engine::UnloadScene() {
  // The systems are told first, while the objects of the scene still exist.
  for (auto& s : m_systems) s->OnSceneUnload(*this);
  for (GameObject* r : std::vector<GameObject*>(m_roots))
    if (!r->m_dontDestroyOnLoad) Destroy(*r);
  // Done at once, so that the next scene is built after the old objects are gone.
  DestroyPending();
  m_time.timeSinceLevelLoad = 0;
}

bool Engine::LoadSceneNow(const std::string& name) {
  auto it = m_scenes.find(name);
  // Checked before unloading, so an unknown name leaves the present scene as it is.
  if (it == m_scenes.end()) {
    LogError("Scene '{}' is not registered", name);
    return false;
  }
  UnloadScene();
  m_sceneName = name;
  // A copy, so the running builder survives even if it registers a scene under its own name.
  SceneBuilder builder = it->second;
  builder(*this);
  return true;
}

// ---------------------------------------------------------------- frame loop

void Engine::Prune() {
  // Frame calls this last, when none of its walks is under way. Erasing keeps the order of the
  // rest, so the lists stay sorted for FindEntry.
  if (m_componentHoles) {
    m_componentHoles = false;
    auto empty = [](const ComponentEntry& e) { return e.component == nullptr; };
    std::erase_if(m_components, empty);
    for (auto& list : m_phases) std::erase_if(list, empty);
  }
  if (m_routineDied) {
    m_routineDied = false;
    m_routines.remove_if([](const RoutineRecord& r) { return r.dead; });
  }
}

bool Engine::Updatable(const Component& c) {
  if (!c.m_started || c.m_pendingDestroy) return false;
  // OnEnable has run and OnDisable has not exactly while the component is enabled on an
  // object active in the hierarchy; the flag spares walking up the parents every phase.
  assert(c.m_enabledCalled == c.isActiveAndEnabled());
  return c.m_enabledCalled;
}

// Sets the clocks to the end of slice number `slice`, counted from 1, and puts them back
// afterwards. With 3 slices of 1/60 s in a frame ending at 1.0, slice 1 shows about 0.967 and
// slice 3 shows 1.0.
void Engine::AnimateSlice(const FrameSlices& frame, int slice) {
  Time& t = m_time;
  const double frameTime = t.time, frameUnscaledTime = t.unscaledTime;
  const float frameDelta = t.deltaTime, frameUnscaledDelta = t.unscaledDeltaTime;
  const int left = frame.count - slice;  // slices after this one
  t.time = frameTime - frame.scaled * left;
  t.unscaledTime = frameUnscaledTime - frame.unscaled * left;
  t.deltaTime = static_cast<float>(frame.scaled);
  t.unscaledDeltaTime = static_cast<float>(frame.unscaled);
  for (auto& s : m_systems) s->OnAnimate(*this);
  t.time = frameTime;
  t.unscaledTime = frameUnscaledTime;
  t.deltaTime = frameDelta;
  t.unscaledDeltaTime = frameUnscaledDelta;
}

void Engine::Frame(double unscaledDelta) {
  // Written as a negated test so that NaN is caught too; a negative or infinite delta also becomes
  // 0.
  if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  Time& t = m_time;
  t.frameCount++;
  t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  t.unscaledTime += unscaledDelta;
  t.realtimeSinceStartup += unscaledDelta;
  // With maximumDeltaTime at 0.25 and timeScale at 2, a stall of 1 s adds 0.5 s of scaled time,
  // while unscaledTime gets the full second.
  const double scaled = std::min<double>(unscaledDelta, t.maximumDeltaTime) * std::max(0.f, t.timeScale);
  const double frameStart = t.time;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;
  t.timeSinceLevelLoad += scaled;
  // A long frame (a stall, a resume) is animated in slices of a nominal frame, and each
  // physics step sees the tweens as they stood at the slice before it, exactly as it
  // would in frames of 1/60 s: the steps then see the rings and flights move one frame at
  // a time, never a whole stall's turn at once.
  const int sliceCount = std::clamp(static_cast<int>(std::lround(std::min<double>(unscaledDelta, t.maximumDeltaTime) /
                                                                    kNominalFrameSeconds)),
                                    1, kMaxAnimationSlices);
  // A frame of 0.05 s, if under the cap, rounds to 3 slices; one of 0.02 s rounds to 1.
  const FrameSlices slices{sliceCount, scaled / sliceCount, unscaledDelta / sliceCount};
  int animated = 0;  // slices of this frame animated so far

  for (auto& s : m_systems) s->OnInput(*this);

  // Fixed physics steps catch up with scaled time, at most maximumDeltaTime's worth.
  const int maxSteps = std::max(1, static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)));
  int steps = 0;
  // What is left over carries to the next frame: with steps of 0.02 s, a first frame of 0.05 s
  // runs two and leaves 0.01 s.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + kStepEpsilon) {
    if (steps == maxSteps) {
      t.fixedTime = t.time;  // drop what the cap left behind rather than spiral
      break;
    }
    ++steps;
    // A step past the end of the next slice belongs to a later nominal frame.
    const double stepTime = t.fixedTime + t.fixedDeltaTime;
    // With 3 slices of 1/60 s and steps at 0.02 and 0.04, slice 1 (0.017) comes before the first
    // step and slice 2 (0.033) before the second. The last slice is held back until after Update.
    while (animated + 1 < sliceCount && frameStart + slices.scaled * (animated + 1) + kStepEpsilon < stepTime)
      AnimateSlice(slices, ++animated);
    t.fixedTime += t.fixedDeltaTime;
    t.physicsStepCount++;
    t.inFixedStep = true;
    // Handlers read the step's length as deltaTime during the step; the frame's own value returns
    // after it.
    t.deltaTime = t.fixedDeltaTime;
    RunPendingStarts();
    RunPhase(kFixedPhase, &Component::FixedUpdate);
    for (auto& s : m_systems) s->OnPhysicsStep(*this, t.fixedDeltaTime);
    ResumeRoutines(true);
    t.inFixedStep = false;
    t.deltaTime = static_cast<float>(scaled);
  }

  // Needed again after the steps: a frame may have had none, and a step may have enabled new
  // components.
  RunPendingStarts();
  RunPhase(kUpdatePhase, &Component::Update);
  ResumeRoutines(false);
  RunInvokes();
  if (sliceCount == 1) {
    for (auto& s : m_systems) s->OnAnimate(*this);
  } else {
    while (animated < sliceCount) AnimateSlice(slices, ++animated);
  }
  // Comes after the animation, so LateUpdate sees where this frame's tweens ended.
  RunPhase(kLatePhase, &Component::LateUpdate);
  for (auto& s : m_systems) s->OnRender(*this);

  DestroyPending();
  if (m_hasPendingScene) {
    // Cleared before loading, so a scene requested by the builder is kept for the end of the next
    // frame.
    m_hasPendingScene = false;
    LoadSceneNow(m_pendingScene);
  }
  for (auto& s : m_systems) s->OnFrameEnd(*this);
  Prune();
}

void Engine::NotifyPause(bool paused) {
  // Walks by index because a handler may add components. Disabled components are told as well, as
  // long as they have awoken.
  for (std::size_t i = 0; i < m_components.size(); ++i)
    if (Component* c = m_components[i].component; c && c->m_awoken && !c->m_pendingDestroy) c->OnApplicationPause(paused);
}

void Engine::NotifyQuit() {
  for (std::size_t i = 0; i < m_components.size(); ++i)
    if (Component* c = m_components[i].component; c && c->m_awoken && !c->m_pendingDestroy) c->OnApplicationQuit();
  m_quitRequested = true;
}

}  // namespace qe
