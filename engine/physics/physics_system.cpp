/*
 * Finds which circle colliders touch during each physics step, notifies the objects on both sides,
 * and answers overlap and cast queries. m_proxies holds the registered colliders, m_order their
 * indices sorted by left edge, and m_contacts the touching pairs carried from step to step, sorted
 * by key. A step turns each collider's motion since the last one into a swept path, sweeps the
 * sorted bounds for pairs, compares these with m_contacts to build Enter, Stay and Exit events,
 * and only then runs handlers. Overlap and cast queries use the colliders' current circles, while
 * IsTouching reports the contacts of the last step.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"

namespace qe {

namespace {

// One key per pair whichever way round it is given: the smaller serial goes in the high half, so
// (7, 3) and (3, 7) both give 3 << 32 | 7. Sorting by key therefore sorts by the older
// registration first.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// A collider marked for destruction stays registered until it is forgotten, so steps and queries
// must ask this before they count it.
bool Dying(const Collider2D& c) { return c.pendingDestroy() || c.gameObject().pendingDestroy(); }

bool Usable(const Collider2D& c, const Collider2D* ignore, bool hitTriggers) {
  return &c != ignore && (hitTriggers || !c.isTrigger()) && !Dying(c);
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // The first touch of a game (often the one that loses it) finds room waiting.
  constexpr std::size_t kContactRoom = 64;
  m_contacts.reserve(kContactRoom);
  m_added.reserve(kContactRoom);
  m_events.reserve(kContactRoom);
}

// A collider may outlive the system; with its index reset it counts as unregistered instead of
// pointing into a list that is gone.
PhysicsSystem::~PhysicsSystem() {
  for (Proxy& p : m_proxies) p.collider->m_proxy = -1;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::Register(Collider2D& c) {
  // A second registration would leave two proxies for one collider, so it does nothing.
  if (c.m_proxy >= 0) return;
  if (++m_nextSerial == 0) ++m_nextSerial;  // 0 means "never registered"
  c.m_serial = m_nextSerial;
  c.m_proxy = static_cast<int>(m_proxies.size());
  // A board's worth up front, so that the colliders of a level register without growing.
  if (m_proxies.capacity() < 256) {
    m_proxies.reserve(256);
    m_order.reserve(256);
  }
  Proxy p;
  p.collider = &c;
  p.serial = c.m_serial;
  m_proxies.push_back(p);
  // Appended out of order; SortByMinX moves it into place in the next step, once its bounds are
  // known.
  m_order.push_back(c.m_proxy);
}

// Keeps m_proxies dense by swapping with the last entry. Contacts are left alone, so a collider
// that was merely switched off still gets its Exit events built in the next step.
void PhysicsSystem::Unregister(Collider2D& c) {
  const int index = c.m_proxy;
  if (index < 0) return;
  const int last = static_cast<int>(m_proxies.size()) - 1;
  // The last proxy moves into the freed slot; the sorted order follows it.
  m_order.erase(std::find(m_order.begin(), m_order.end(), index));
  // With 5 proxies and index 1 freed, proxy 4 moves to slot 1, so the entry 4 in m_order must
  // become 1.
  for (int& o : m_order)
    if (o == last) o = index;
  if (index != last) {
    m_proxies[index] = m_proxies[last];
    m_proxies[index].collider->m_proxy = index;
  }
  m_proxies.pop_back();
  c.m_proxy = -1;
}

// For a collider about to be deleted: beyond unregistering, it drops every stored pointer to it,
// so no Exit follows.
void PhysicsSystem::Forget(Collider2D& c) {
  Unregister(c);
  std::erase_if(m_contacts, [&](const Contact& k) { return k.a == &c || k.b == &c; });
  std::erase_if(m_added, [&](const Contact& k) { return k.a == &c || k.b == &c; });
  // Events are blanked rather than erased because Dispatch may be walking this list by index, and
  // erasing would shift the ones still to come.
  for (Event& e : m_events)
    if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
}

// Runs in the first step only and registers colliders that are already active but have no proxy
// yet.
void PhysicsSystem::AdoptColliders(Engine& engine) {
  m_adopted = true;
  for (Collider2D* c : engine.FindObjectsOfType<Collider2D>()) {
    if (c->m_proxy >= 0 || !c->awoken() || !c->isActiveAndEnabled() || Dying(*c)) continue;
    c->m_engine = &engine;
    Register(*c);
  }
}

void PhysicsSystem::OnObjectDestroyed(Engine&, GameObject& obj) {
  for (const auto& comp : obj.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get())) Forget(*c);
}

// ---------------------------------------------------------------- step

void PhysicsSystem::OnPhysicsStep(Engine& engine, float) {
  if (!m_adopted) AdoptColliders(engine);
  // Bounds must be fresh before the sort, and the order sorted before the sweep, which stops early
  // on it. Handlers run last, so whatever they move is seen as motion in the next step.
  for (Proxy& p : m_proxies) UpdateProxy(p);
  SortByMinX();
  FindContacts();
  Dispatch();
}

void PhysicsSystem::UpdateProxy(Proxy& p) {
  Collider2D& c = *p.collider;
  p.simulated = !Dying(c);
  if (!p.simulated) return;
  // The body lookup is cached and repeated only when the global Rigidbody2D change count differs
  // from the one stored here.
  if (p.bodyCheck != Rigidbody2D::changeCount()) {
    const Rigidbody2D* body = c.attachedRigidbody();
    p.kinematic = body && body->isKinematicActive();
    p.bodyCheck = Rigidbody2D::changeCount();
  }
  const WorldCircle now = c.worldCircle();
  // The centre turns with its parent, or with its own object when it sits off-centre.
  const Transform* frame = c.offset() == Vec2{} ? c.transform().parent() : &c.transform();
  const double turn = frame ? frame->unwrappedEulerZ() : 0.0;
  // The first step has no earlier pose, so the path starts and ends at the current centre;
  // otherwise the collider would appear to sweep in from the proxy's default position.
  if (!p.seen) {
    p.seen = true;
    p.prevCentre = now.centre;
    p.prevRadius = now.radius;
    p.prevTurn = turn;
    p.prevFrame = frame;
  }
  // A new parent is a jump in angle, not a turn: the centre then moves straight.
  const float turnRadians = frame == p.prevFrame ? static_cast<float>((turn - p.prevTurn) * kDeg2Rad) : 0.f;
  Vec2 pivot = now.centre;
  if (frame && turnRadians != 0) pivot = {frame->position().x, frame->position().y};
  p.path = MakeSweptPath(p.prevCentre, now.centre, turnRadians, pivot);
  // The larger radius serves for the whole step: a circle shrinking from 0.5 to 0.3 is tested as
  // 0.5 throughout.
  p.radius = std::max(now.radius, p.prevRadius);
  p.moved = now.centre != p.prevCentre || now.radius != p.prevRadius;

  float minX = std::min(p.path.start.x, p.path.end.x), maxX = std::max(p.path.start.x, p.path.end.x);
  float minY = std::min(p.path.start.y, p.path.end.y), maxY = std::max(p.path.start.y, p.path.end.y);
  // An arc can bulge outside the box of its end points: a half turn from (1, 0) to (-1, 0) about
  // the origin has both ends at y = 0 but reaches a distance of 1 from that line. The inner chord
  // points widen the box accordingly.
  for (int k = 1; k < p.path.segments; ++k) {
    const Vec2 q = p.path.AtChord(k, p.path.segments);
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  p.minX = minX - p.radius;
  p.maxX = maxX + p.radius;
  p.minY = minY - p.radius;
  p.maxY = maxY + p.radius;

  p.prevCentre = now.centre;
  p.prevRadius = now.radius;
  p.prevTurn = turn;
  p.prevFrame = frame;
}

void PhysicsSystem::SortByMinX() {
  // Insertion sort: the order barely changes from one step to the next.
  for (std::size_t i = 1; i < m_order.size(); ++i) {
    const int moving = m_order[i];
    const float key = m_proxies[moving].minX;
    std::size_t j = i;
    // The strict comparison stops at an equal key, so ties keep their previous order.
    while (j > 0 && m_proxies[m_order[j - 1]].minX > key) {
      m_order[j] = m_order[j - 1];
      --j;
    }
    m_order[j] = moving;
  }
}

// Binary search, valid only while m_contacts is sorted by key. The pointer lasts until the list is
// next changed, which is why new contacts wait in m_added during the sweep.
PhysicsSystem::Contact* PhysicsSystem::FindContact(std::uint64_t key) {
  auto it = std::lower_bound(m_contacts.begin(), m_contacts.end(), key,
                             [](const Contact& c, std::uint64_t k) { return c.key < k; });
  return it != m_contacts.end() && it->key == key ? &*it : nullptr;
}

const PhysicsSystem::Contact* PhysicsSystem::FindContact(std::uint64_t key) const {
  return const_cast<PhysicsSystem*>(this)->FindContact(key);
}

void PhysicsSystem::FindContacts() {
  m_events.clear();
  m_added.clear();
  for (Contact& c : m_contacts) c.live = false;

  // Sort and sweep on the x extent of the swept bounds, then y, then the swept test.
  const std::size_t n = m_order.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Proxy& a = m_proxies[m_order[i]];
    if (!a.simulated) continue;
    for (std::size_t j = i + 1; j < n; ++j) {
      const Proxy& b = m_proxies[m_order[j]];
      // Everything later in the order starts at least as far right, so no further proxy can
      // overlap a in x. This holds for unsimulated proxies too, since they were sorted by the same
      // stored minX.
      if (b.minX > a.maxX) break;
      if (!b.simulated || b.minY > a.maxY || b.maxY < a.minY) continue;
      const std::uint64_t key = PairKey(a.serial, b.serial);
      Contact* existing = nullptr;
      bool touching;
      if (!a.kinematic && !b.kinematic && !a.moved && !b.moved) {
        // Two resting static colliders never start touching; a contact they had ends
        // once they are apart.
        existing = FindContact(key);
        touching = existing && SweptCirclesTouch(a.path, b.path, a.radius + b.radius);
      } else {
        touching = SweptCirclesTouch(a.path, b.path, a.radius + b.radius);
        if (touching) existing = FindContact(key);
      }
      if (!touching) continue;
      const bool trigger = a.collider->isTrigger() || b.collider->isTrigger();
      // When and where in the step they first touched, for the notices.
      const float time = std::max(0.f, SweptCirclesFirstTouch(a.path, b.path, a.radius + b.radius));
      const Vec2 aAt = a.path.At(time), bAt = b.path.At(time);
      const bool aFirst = a.serial < b.serial;
      // When a trigger flag was switched during a contact, the old entry stays not live and a new
      // one is added: the pair gets an Exit of the old kind and an Enter of the new kind in the
      // same step.
      if (existing && existing->trigger == trigger) {
        existing->live = true;
        existing->time = time;
        // A stored contact has the lower serial as its a, while the sweep's a is whichever lies
        // further left, so the positions may need swapping.
        existing->aAt = existing->a == a.collider ? aAt : bAt;
        existing->bAt = existing->a == a.collider ? bAt : aAt;
      } else {
        m_added.push_back(Contact{key, aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider, trigger, true,
                                  time, aFirst ? aAt : bAt, aFirst ? bAt : aAt});
      }
    }
  }

  // Events in a fixed order: ended contacts, new ones, continuing ones, each by key.
  for (const Contact& c : m_contacts)
    if (!c.live && !Dying(*c.a) && !Dying(*c.b))
      m_events.push_back(Event{c.a, c.b, Phase::Exit, c.trigger, 1, c.a->worldCircle().centre, c.b->worldCircle().centre});
  std::sort(m_added.begin(), m_added.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
  for (const Contact& c : m_added) m_events.push_back(Event{c.a, c.b, Phase::Enter, c.trigger, c.time, c.aAt, c.bAt});
  for (const Contact& c : m_contacts)
    if (c.live) m_events.push_back(Event{c.a, c.b, Phase::Stay, c.trigger, c.time, c.aAt, c.bAt});

  // Dead entries go before the new ones are merged, so a pair whose trigger flag changed never has
  // two entries under one key. The list is complete before any handler runs, so IsTouching is
  // already true inside an Enter handler.
  std::erase_if(m_contacts, [](const Contact& c) { return !c.live; });
  m_contacts.insert(m_contacts.end(), m_added.begin(), m_added.end());
  std::sort(m_contacts.begin(), m_contacts.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
  m_added.clear();
}

void PhysicsSystem::Dispatch() {
  // Handlers may switch colliders off, (de)activate or destroy objects, add colliders:
  // the events were all collected first, and Forget clears any that lost a collider.
  for (std::size_t k = 0; k < m_events.size(); ++k) {
    if (!m_events[k].a) continue;
    Collider2D& a = *m_events[k].a;
    Collider2D& b = *m_events[k].b;
    const Event& e = m_events[k];
    const float ra = a.worldCircle().radius, rb = b.worldCircle().radius;
    // The point on a circle's edge facing the other centre: from (0, 0) towards (4, 0) with radius
    // 1 it is (1, 0). Nearly coincident centres give no direction, so the centre itself is
    // returned.
    auto towards = [](Vec2 from, Vec2 to, float r) {
      const Vec2 d = to - from;
      const float l = d.Length();
      return l > 1e-6f ? from + d * (r / l) : from;
    };
    // Both views are built before the first delivery, because a's handlers may delete either
    // collider.
    const Contact2D forA{e.time, e.aAt, e.bAt, towards(e.aAt, e.bAt, ra)};
    const Contact2D forB{e.time, e.bAt, e.aAt, towards(e.bAt, e.aAt, rb)};
    if (!Deliver(k, a, b, forA)) continue;
    Deliver(k, b, a, forB);
  }
  m_events.clear();
}

// Notifies every active component on the receiver's object, not just the collider. Returns false
// as soon as a handler has caused one of the two colliders to be forgotten; the caller must then
// touch neither.
bool PhysicsSystem::Deliver(std::size_t eventIndex, Collider2D& receiver, Collider2D& other, const Contact2D& contact) {
  const Phase phase = m_events[eventIndex].phase;
  const bool trigger = m_events[eventIndex].trigger;
  GameObject& obj = receiver.gameObject();
  const std::size_t count = obj.components().size();  // components added by a handler wait for the next step
  // The second bound matters when a handler shortens the component list, as count would then run
  // past its end.
  for (std::size_t i = 0; i < count && i < obj.components().size(); ++i) {
    Component* comp = obj.components()[i].get();
    if (comp->pendingDestroy() || obj.pendingDestroy() || !comp->isActiveAndEnabled()) continue;
    if (trigger) {
      switch (phase) {
        case Phase::Enter: comp->OnTriggerEnter2D(other, contact); break;
        case Phase::Stay: comp->OnTriggerStay2D(other, contact); break;
        case Phase::Exit: comp->OnTriggerExit2D(other, contact); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: comp->OnCollisionEnter2D(other, contact); break;
        case Phase::Stay: comp->OnCollisionStay2D(other, contact); break;
        case Phase::Exit: comp->OnCollisionExit2D(other, contact); break;
      }
    }
    // Must come before the loop condition reads obj again, since obj may have gone with its
    // collider.
    if (!m_events[eventIndex].a) return false;  // a collider of this contact was deleted
  }
  return true;
}

// ---------------------------------------------------------------- queries

Collider2D* PhysicsSystem::OverlapCircle(Vec2 centre, float radius, const Collider2D* ignore, bool hitTriggers) const {
  Collider2D* best = nullptr;
  float bestDepth = -std::numeric_limits<float>::infinity();
  for (const Proxy& p : m_proxies) {
    if (!Usable(*p.collider, ignore, hitTriggers)) continue;
    const WorldCircle w = p.collider->worldCircle();
    const float reach = std::max(0.f, radius) + w.radius;
    const float depth = reach - Distance(centre, w.centre);
    if (depth < 0) continue;
    if (depth > bestDepth || (depth == bestDepth && p.serial < best->m_serial)) {
      best = p.collider;
      bestDepth = depth;
    }
  }
  return best;
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 centre, float radius, const Collider2D* ignore,
                                                         bool hitTriggers) const {
  std::vector<Collider2D*> out;
  for (const Proxy& p : m_proxies) {
    if (!Usable(*p.collider, ignore, hitTriggers)) continue;
    const WorldCircle w = p.collider->worldCircle();
    if (Distance(centre, w.centre) <= std::max(0.f, radius) + w.radius) out.push_back(p.collider);
  }
  // Sorted by serial so that the result does not depend on how removals have shuffled the proxies.
  std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->m_serial < y->m_serial; });
  return out;
}

// Shrinks the moving circle to a point and grows each collider by its radius. Casting radius 1
// from (0, 0) to (10, 0) at a circle of radius 1 at (6, 0) makes contact at x = 4: fraction 0.4,
// distance 4, normal (-1, 0), point (5, 0).
CastHit2D PhysicsSystem::CircleCast(Vec2 from, Vec2 to, float radius, const Collider2D* ignore, bool hitTriggers) const {
  CastHit2D hit;
  WorldCircle hitCircle;
  // Above any fraction of the cast, so the first hit always replaces it and the tie test below has
  // a collider to compare with.
  float best = 2;
  for (const Proxy& p : m_proxies) {
    if (!Usable(*p.collider, ignore, hitTriggers)) continue;
    const WorldCircle w = p.collider->worldCircle();
    const float t = FirstContactFraction(from - w.centre, to - w.centre, std::max(0.f, radius) + w.radius);
    if (t < 0) continue;
    if (t < best || (t == best && p.serial < hit.collider->m_serial)) {
      best = t;
      hit.collider = p.collider;
      hitCircle = w;
    }
  }
  if (!hit.collider) return hit;
  hit.fraction = best;
  hit.distance = best * Distance(from, to);
  hit.centroid = Lerp(from, to, best);
  Vec2 away = hit.centroid - hitCircle.centre;
  float length = away.Length();
  if (length <= 1e-6f) {  // centres coincide: push back against the cast
    away = from - to;
    length = away.Length();
  }
  // A cast of no length from the collider's very centre has no direction at all, so the normal
  // falls back to straight up.
  hit.normal = length > 1e-6f ? away / length : Vec2{0, 1};
  hit.point = hitCircle.centre + hit.normal * hitCircle.radius;
  return hit;
}

bool PhysicsSystem::IsTouching(const Collider2D& a, const Collider2D& b) const {
  // A disabled collider can still have an entry in m_contacts until the next step, so registration
  // is checked first.
  if (a.m_proxy < 0 || b.m_proxy < 0 || &a == &b) return false;
  return FindContact(PairKey(a.m_serial, b.m_serial)) != nullptr;
}

}  // namespace qe
